/*
 * Adjusts the title's buttons from alarms instead of at creation. The layout pass looks up the
 * first button of each type and changes the visibility, position or frame of those it finds, so a
 * room may lack some of them. The logo's pulse has a separate timer, which pulseTitle() restarts.
 */
#include "screens/title/o_ctr_buttons.hpp"

#include "engine/gui_button.hpp"
#include "screens/buttons/o_credits.hpp"
#include "screens/buttons/o_leaderboard.hpp"
#include "screens/buttons/o_levels.hpp"
#include "screens/buttons/o_music.hpp"
#include "screens/buttons/o_rate.hpp"
#include "screens/buttons/o_shop.hpp"
#include "screens/buttons/o_sound.hpp"
#include "startup/state/start_up_common_vars.hpp"
#include "startup/state/start_up_vars.hpp"

namespace game {

namespace {
// Returns the first button with the logo's name, or nullptr; the visit runs over all buttons, so
// the test on logo keeps a later match from replacing it.
engine::GuiButton* titleLogo(Game& game) {
    engine::GuiButton* logo = nullptr;
    game.forEach<engine::GuiButton>([&](engine::GuiButton& b) {
        if (!logo && b.name == "btnTitle") logo = &b;
    });
    return logo;
}
} // namespace

void o_ctr_buttons::onCreate() {
    visible = false;
    alarm[kLayoutTimer] = 1;
    alarm[kTitlePulseTimer] = kTitlePulseFrames;
}

void o_ctr_buttons::onAlarm(int n) {
    if (n == kLayoutTimer) layOut();
    if (n == kTitlePulseTimer)
        if (engine::GuiButton* logo = titleLogo(game())) logo->setAnimating(false);
}

void o_ctr_buttons::pulseTitle() {
    if (engine::GuiButton* logo = titleLogo(game())) logo->setAnimating(true);
    // Sets the count afresh instead of adding to it: a tap 30 frames into a pulse ends it at frame
    // 110, not 160.
    alarm[kTitlePulseTimer] = kTitlePulseFrames;
}

void o_ctr_buttons::layOut() {
    Game& gm = game();
    const StartUpVars& s = startUpVars(g());
    const StartUpCommonVars& common = startUpCommonVars(g());
    const engine::Platform p = world().services().platform();
    const bool phone = p == engine::Platform::Ios || p == engine::Platform::Android;
    o_rate* rate = gm.first<o_rate>();
    o_leaderboard* board = gm.first<o_leaderboard>();

    // With the store variant the rating button keeps what the room gave it (except on Android).
    if (rate && s.amazonBuild == 0) rate->visible = true;
    if (board && s.doOSCheck == 1 && !phone) board->visible = false;
    // Comes after the rules above so that it has the last word on Android with the store variant.
    if (p == engine::Platform::Android && s.amazonBuild == 1) {
        if (rate) rate->visible = false;
        if (board) board->visible = false;
    }

    o_music* music = gm.first<o_music>();
    o_sound* sound = gm.first<o_sound>();
    if (music && sound) sound->y = music->y;
    // A hidden leaderboard button still lends its column, since hiding it leaves its x alone.
    if (o_credits* credits = gm.first<o_credits>(); credits && board) credits->x = board->x;
    if (o_levels* levels = gm.first<o_levels>())
        if (const o_shop* shop = gm.first<o_shop>()) levels->y = shop->y;

    // Frame 1 is set for a setting that is off; otherwise the button keeps the frame it has.
    if (music && common.soundOn == 0) music->frame = 1;
    if (sound && common.soundEffectsOn == 0) sound->frame = 1;
}

} // namespace game
