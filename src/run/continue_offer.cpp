/*
 * Decides whether a continue may be offered, freezes and clears the run for it, and opens and
 * closes the window. contWindow pauses the run before it creates the window; the answer comes back
 * through a callback that sets an alarm on the run controller, and closeContinueWindow later ends
 * continue mode.
 */
#include "run/continue_offer.hpp"

#include "run/extra/o_ctr_extraStage.hpp"
#include "run/o_balloon.hpp"
#include "run/o_ctr_main.hpp"
#include "run/remove_objects.hpp"
#include "run/weather/o_ctr_weather.hpp"
#include "screens/panels/o_continue.hpp"
#include "startup/game.hpp"
#include "startup/global_state.hpp"
#include "startup/levels/o_Level.hpp"

namespace game {

namespace {
constexpr double kWindowX = 120, kWindowY = 300;
constexpr double kHiddenBalloonAbove = 150; // the hidden balloon waits this far above the bottom edge
} // namespace

bool showContinue(Game& game) {
    const GlobalState& s = game.state();
    if (inExtraLevel(game)) return false;
    if (!s.currLevel || s.currLevel->lvlPlays <= 2) return false; // a level's first two runs end at once
    return s.numContinueAccepted < kMaxContinues;
}

void contWindow(Game& game) {
    if (game.state().soundEffectsOn) game.audio().play("snd_harp01", 0, false);
    contPause(game);
    game.create<o_continue>(kWindowX, kWindowY).onAnswered = [&game](int frames) {
        // The controller is looked up when the answer comes, not captured beforehand, so an answer
        // that finds no controller sets nothing.
        if (o_ctr_main* ctr = game.first<o_ctr_main>()) ctr->alarm[o_ctr_main::kContinueDecision] = frames;
    };
}

void contPause(Game& game) {
    const double h = game.roomHeight();
    game.forEach<o_balloon>([&](o_balloon& b) {
        b.hspeed = b.vspeed = 0;
        b.visible = false;
        // y grows downward: in a room 480 high the balloon waits at 330.
        b.y = h - kHiddenBalloonAbove;
    });
    game.forEach<o_ctr_weather>([](o_ctr_weather& w) { w.rainOn = w.snowOn = 0; });
    game.state().createSwords = 0;
    clearForContinue(game);
}

void closeContinueWindow(Game& game) {
    game.destroyAll<o_continue>(); // its destruction takes the buttons and ends continue mode
    game.state().isInContinueMode = 0;
}

} // namespace game
