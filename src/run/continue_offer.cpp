#include "run/continue_offer.hpp"

#include "engine/puff.hpp"
#include "run/extra/o_ctr_extraStage.hpp"
#include "run/hazards/o_bird.hpp"
#include "run/o_balloon.hpp"
#include "run/o_ctr_main.hpp"
#include "run/pickups/o_coin01.hpp"
#include "run/pickups/o_coin_question_mark.hpp"
#include "run/pickups/o_heart01.hpp"
#include "run/pickups/o_removeBirdsCoin.hpp"
#include "run/pieces/o_column01.hpp"
#include "run/weather/o_ctr_weather.hpp"
#include "screens/panels/o_continue.hpp"
#include "stages/effects/o_countdown.hpp"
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
        if (o_ctr_main* ctr = game.first<o_ctr_main>()) ctr->alarm[o_ctr_main::kContinueDecision] = frames;
    };
}

void contPause(Game& game) {
    const double h = game.roomHeight();
    game.forEach<o_balloon>([&](o_balloon& b) {
        b.hspeed = b.vspeed = 0;
        b.visible = false;
        b.y = h - kHiddenBalloonAbove;
    });
    game.forEach<o_ctr_weather>([](o_ctr_weather& w) { w.rainOn = w.snowOn = 0; });
    game.state().createSwords = 0;
    game.destroyAll<o_column01>();
    game.destroyAll<engine::PuffCloud>();
    game.destroyAll<engine::PuffSparkle>();
    game.destroyAll<o_coin01>();
    game.destroyAll<o_removeBirdsCoin>();
    game.destroyAll<o_coin_question_mark>();
    game.destroyAll<o_countdown>();
    game.destroyAll<o_heart01>();
    game.destroyAll<o_bird>();
}

void closeContinueWindow(Game& game) {
    game.destroyAll<o_continue>(); // its destruction takes the buttons and ends continue mode
    game.state().isInContinueMode = 0;
}

} // namespace game
