#include "run/remove_objects.hpp"

#include "engine/puff.hpp"
#include "run/hazards/o_bird.hpp"
#include "run/hazards/o_insect.hpp"
#include "run/pickups/o_coin01.hpp"
#include "run/pickups/o_coin_question_mark.hpp"
#include "run/pickups/o_heart01.hpp"
#include "run/pickups/o_removeBirdsCoin.hpp"
#include "run/pickups/o_showLive.hpp"
#include "run/pieces/o_column01.hpp"
#include "screens/hud/obj_pause.hpp"
#include "stages/ancient/o_dolphin.hpp"
#include "stages/desert/o_L_camel.hpp"
#include "stages/desert/o_R_camel.hpp"
#include "stages/desert/o_kidsPlaying.hpp"
#include "stages/effects/o_countdown.hpp"
#include "stages/mountain/o_mountain_goat.hpp"
#include "startup/game.hpp"

namespace game {

namespace {

// What goes, in the order it goes, and at which clear-up.
struct Gone {
    void (*destroy)(Game&);
    bool atRunEnd;
    bool forContinue;
};

template <class T> void destroyEvery(Game& game) {
    game.destroyAll<T>();
}

constexpr Gone kGone[] = {
    {destroyEvery<o_column01>, false, true}, // at a run's end the columns freeze instead
    {destroyEvery<engine::PuffCloud>, true, true},
    {destroyEvery<engine::PuffSparkle>, true, true},
    {destroyEvery<o_coin01>, true, true},
    {destroyEvery<o_removeBirdsCoin>, true, true},
    {destroyEvery<o_coin_question_mark>, true, true},
    {destroyEvery<o_countdown>, true, true},
    {destroyEvery<o_dolphin>, true, false},
    {destroyEvery<o_L_camel>, true, false},
    {destroyEvery<o_R_camel>, true, false},
    {destroyEvery<o_showLive>, true, false},
    {destroyEvery<o_insect>, true, false},
    {destroyEvery<o_bird>, true, true},
    {destroyEvery<o_heart01>, true, true},
    {destroyEvery<o_kidsPlaying>, true, false},
    {destroyEvery<o_mountain_goat>, true, false},
};

} // namespace

// The countdown is removed without ending the power-up itself: whoever ends the run has stopped
// the play already.
void removeObjects(Game& game) {
    for (const Gone& g : kGone)
        if (g.atRunEnd) g.destroy(game);
    game.forEach<obj_pause>([](obj_pause& p) { p.visible = false; });
}

void clearForContinue(Game& game) {
    for (const Gone& g : kGone)
        if (g.forContinue) g.destroy(game);
}

} // namespace game
