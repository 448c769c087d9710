#include "run/hazards/o_bird.hpp"

#include "run/extra/o_ctr_extraStage.hpp"
#include "run/hazards/hazard_contact.hpp"
#include "run/o_balloon.hpp"
#include "screens/hud/hud.hpp"
#include "startup/state/obstacle_vars.hpp"
#include "startup/state/start_up_common_vars.hpp"
#include "startup/state/start_up_vars.hpp"
#include "startup/text/fonts.hpp"
#include "startup/text/texts.hpp"

namespace game {

o_bird::o_bird() {
    collidesWith<o_balloon>();
    depth = -1; // one step in front of its kind's usual layer
}

void o_bird::onCreate() {
    StartUpVars& s = startUpVars(g());
    StartUpCommonVars& common = startUpCommonVars(g());
    frame = 1;
    animSpeed = kAnimSpeed;
    hspeed = world().random().integer(-5, -3);
    vspeed = 0;
    text = std::string(sGetText(common.lang, 44));
    popup_width = 0.3 * world().roomWidth();
    popup_padding = 2;
    font = kFontStandard;
    font_color = engine::colors::black;
    bak_color = engine::colors::white;
    draw_below = 0;
    // Only the first bird of a run speaks, never in the closing wave, and only to new players.
    highlight = obstacleVars(g()).birdSpeechShown == 0 && !inExtraLevel(game()) && s.highScore <= kSpeechScore
                    ? 1
                    : 0;
    alarm[kSpeechTimer] = 2 * world().roomSpeed();
}

void o_bird::onAlarm(int n) {
    if (n != kSpeechTimer) return;
    highlight = 0;
    obstacleVars(g()).birdSpeechShown = 1;
}

void o_bird::onCollision(engine::Instance& other) {
    if (other.is<o_balloon>()) hazardContact(*this, "Bird");
}

void o_bird::onOutsideRoom() {
    obstacleVars(g()).birdSpeechShown = 1;
    destroy();
}

// The box's frame and pointer take the text colour; the colour goes back to white afterwards so
// the texts drawn after the bird keep the play's usual colour.
void o_bird::onDraw(engine::Draw& d) {
    GameObject::onDraw(d);
    if (highlight != 1) return;
    sSetFont(game(), font);
    d.setColor(font_color);
    d.setAlpha(1);
    draw_messagebox(d, game(), text, popup_width, popup_padding, this, bak_color, draw_below != 0);
    d.setColor(engine::colors::white);
}

void o_bird::describe(nlohmann::ordered_json& out) const {
    out["text"] = text;
    out["popup_width"] = popup_width;
    out["popup_padding"] = popup_padding;
    out["font"] = font;
    out["draw_below"] = draw_below;
    out["highlight"] = highlight;
}

} // namespace game
