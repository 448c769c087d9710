/*
 * Creates an effect object, fills in its fields and then starts it through its user event 0.
 */
#include "stages/effects/screen_effects.hpp"

#include <utility>

#include "stages/effects/o_fadeOut.hpp"
#include "stages/effects/o_floating_text.hpp"
#include "startup/game.hpp"

namespace game {

o_floating_text& showFloatingText(Game& game, double x, double y, std::string text1, std::string text2,
                                  int frames) {
    o_floating_text& t = game.create<o_floating_text>(x, y);
    t.xPos = x;
    t.yPos = y;
    t.text1 = std::move(text1);
    t.text2 = std::move(text2);
    t.timeShown = frames;
    // Must come after timeShown is set, because the event copies it into the alarm.
    t.onUserEvent(0);
    return t;
}

void fadeOut(Game& game, const engine::TypeInfo* type) {
    o_fadeOut& f = game.create<o_fadeOut>(10, 10);
    f.obj = type;
    // The fader reads obj one frame later, when its alarm fires.
    f.onUserEvent(0);
}

} // namespace game
