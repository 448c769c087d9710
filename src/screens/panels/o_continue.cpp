/*
 * Offers the player a continue and records the answer. Creation switches the run into continue
 * mode, makes the three buttons and starts the drop; drawing then carries the buttons along with
 * the window. A button or the back key leads to one of the two accept methods or to decline, and
 * each of these sets hasContinueAccepted before handBack reports through onAnswered, so the
 * listener finds the decision already in the run's state. Destroying the window removes the
 * buttons and ends continue mode.
 */
#include "screens/panels/o_continue.hpp"

#include <string>

#include "engine/tween.hpp"
#include "screens/hud/obj_pause.hpp"
#include "screens/panels/o_cont_cancel.hpp"
#include "screens/panels/o_cont_coins.hpp"
#include "screens/panels/o_cont_video.hpp"
#include "startup/game.hpp"
#include "startup/records/records_keeper.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_common_vars.hpp"
#include "startup/state/start_up_vars.hpp"
#include "startup/state/title_vars.hpp"
#include "startup/text/fonts.hpp"
#include "startup/text/texts.hpp"

namespace game {

namespace {
constexpr int kHandBackFrames = 5;
constexpr int kSoundPriority = 1;
} // namespace

void o_continue::onCreate() {
    RunVars& s = runVars(g());
    sprite = world().sprite("spr_continue");
    animSpeed = 0;
    depth = kDepth;
    coinsNeeded = kContinuePrice;
    s.isInContinueMode = 1;
    // Cleared for each offer, so an acceptance left from an earlier continue can't count for this
    // one.
    s.hasContinueAccepted = 0;
    s.QM_effect = 0; // a running power-up is over when the run resumes
    s.inQM = 0;
    yOff = kButtonRow;
    answered = 0;

    // Only a starting height: onDraw sets each button's y again from the window's on every draw.
    // Across, the buttons stand at x + 45, x + 115 and x + 185.
    const double by = y + yOff;
    auto place = [&](GameObject& b) {
        b.depth = depth - 1;
        return b.id();
    };
    btnVideo = place(game().create<o_cont_video>(x + kFirstButton, by));
    btnCoins = place(game().create<o_cont_coins>(x + kFirstButton + kButtonStep, by));
    btnCancel = place(game().create<o_cont_cancel>(x + kFirstButton + 2 * kButtonStep, by));

    // BackOut runs a little past the target before settling. In a room 800 high the window comes
    // to rest at y = 240, with its button row at 240 + 165 = 405.
    engine::Tween::start(*this, &engine::Instance::y, -100.0, 0.3 * world().roomHeight(), kDropSeconds,
                         engine::Ease::BackOut);
}

// The back key declines, as the cancel button does.
void o_continue::onKeyPressed(int key) {
    if (key == engine::keys::Back) decline();
}

// Hides without destroying; the instance stays until onDestroy. A button that is already gone is
// skipped.
void o_continue::hideButton(engine::InstanceId id) {
    if (engine::Instance* b = world().find(id)) b->visible = false;
}

// The shared end of every answer. answered is set before the callback runs, so an answer arriving
// from inside it is already refused. An empty std::function would throw when called, hence the
// test.
void o_continue::handBack() {
    answered = 1;
    if (onAnswered) onAnswered(kHandBackFrames);
}

// Granted whatever the video's outcome: nothing waits for it. On iOS there is no video here; the
// game pauses instead, and the decision follows 5 frames after the player resumes.
void o_continue::acceptWithVideo() {
    if (answered) return;
    StartUpVars& s = startUpVars(g());
    engine::Services& sv = world().services();
    if (s.use_GA_Tracking == 1) sv.analyticsEvent("Continue", "Video");
    ++titleVars(g()).numContinueAccepted;
    runVars(g()).hasContinueAccepted = 1;
    visible = false;
    hideButton(btnCoins);
    hideButton(btnCancel);
    hideButton(btnVideo);
    const bool ios = sv.platform() == engine::Platform::Ios;
    if (!ios) {
        sv.adsShowRewarded();
        sv.adsPreloadRewarded();
    }
    handBack();
    // Comes after handBack, so the 5-frame wait has been handed over before the pause begins.
    if (ios) game().userEvent<obj_pause>(obj_pause::kPause);
}

// The coins are taken from the wallet now; the wallet is saved when the run ends.
void o_continue::acceptWithCoins() {
    if (answered) return;
    StartUpVars& s = startUpVars(g());
    StartUpCommonVars& common = startUpCommonVars(g());
    // Having exactly the price is enough: 20 coins against a price of 20 passes and leaves 0. On a
    // refusal answered stays 0, so the other buttons and the back key still work.
    if (coinsNeeded > s.numCoins) {
        if (common.soundEffectsOn) world().audio().play("snd_lockedLevel", kSoundPriority, false);
        return; // the offer stays open
    }
    s.numCoins -= coinsNeeded;
    if (common.soundEffectsOn) world().audio().play("snd_cash_register", kSoundPriority, false);
    ++titleVars(g()).numContinueAccepted;
    runVars(g()).hasContinueAccepted = 1;
    if (s.use_GA_Tracking == 1) world().services().analyticsEvent("Continue", "Coins");
    handBack();
}

// Only the cancel button disappears. The window and the other two buttons stay in view until it
// closes, with answered turning their taps away.
void o_continue::decline() {
    if (answered) return;
    runVars(g()).hasContinueAccepted = 0;
    hideButton(btnCancel);
    handBack();
}

void o_continue::onDraw(engine::Draw& d) {
    // Reported before the visibility test, so a window hidden by the video answer still reports
    // its position until it is destroyed.
    game().records().panelShown(y, false); // the achievement banner keeps clear of it
    // The buttons ride along with the window as it drops in.
    for (engine::InstanceId id : {btnVideo, btnCoins, btnCancel})
        if (engine::Instance* b = world().find(id)) b->y = y + yOff;
    if (!visible) return;
    GameObject::onDraw(d);

    const StartUpCommonVars& common = startUpCommonVars(g());
    const engine::DrawStateGuard keep(d, engine::DrawStateGuard::kColor);
    d.setHalign(engine::HAlign::Left);
    d.setValign(engine::VAlign::Top);
    d.setColor(engine::colors::white);
    sSetFont(world(), common.fontGameSmall);
    d.text(x + 50, y + 58, "CONTINUE?");
    sSetFont(game(), kFontStandard);
    draw_text_outlined(d, x + 20, y + 90, sGetText(common.lang, 14), engine::colors::white,
                       engine::colors::black);
    // The amount goes between two translated pieces: text 15, a space, 20, a space, text 16, then
    // a full stop.
    const std::string price = std::string(sGetText(common.lang, 15)) + " " + std::to_string(coinsNeeded) +
                              " " + std::string(sGetText(common.lang, 16)) + ".";
    draw_text_outlined(d, x + 20, y + 110, price, engine::colors::white, engine::colors::black);
}

// The buttons are instances of their own and would outlive the window if they weren't destroyed
// here. hasContinueAccepted is left alone, so the answer survives the window.
void o_continue::onDestroy() {
    for (engine::InstanceId id : {btnVideo, btnCoins, btnCancel})
        if (engine::Instance* b = world().find(id)) b->destroy();
    runVars(g()).isInContinueMode = 0;
}

void o_continue::describe(nlohmann::ordered_json& out) const {
    out["coinsNeeded"] = coinsNeeded;
    out["yOff"] = yOff;
    out["btnVideo"] = btnVideo;
    out["btnCoins"] = btnCoins;
    out["btnCancel"] = btnCancel;
    out["answered"] = answered;
}

} // namespace game
