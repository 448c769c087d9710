#include "screens/title/o_ctr_start.hpp"

#include <string>

#include "engine/gui_button.hpp"
#include "save/settings_file.hpp"
#include "screens/back_key.hpp"
#include "screens/buttons/o_modal.hpp"
#include "screens/buttons/o_shop.hpp"
#include "screens/hud/o_numCoins.hpp"
#include "screens/shop/characters.hpp"
#include "screens/shop/o_shopItems.hpp"
#include "screens/title/game_fix_resolution.hpp"
#include "screens/title/o_bw_start.hpp"
#include "screens/title/o_ctr_buttons.hpp"
#include "screens/title/o_hand01.hpp"
#include "screens/title/o_quitConfirm.hpp"
#include "screens/title/o_saveNotice.hpp"
#include "screens/title/o_start_balloon.hpp"
#include "startup/global_state.hpp"
#include "startup/text/fonts.hpp"
#include "startup/text/texts.hpp"

namespace game {

namespace {
constexpr std::string_view kTitleMusic = "snd_start_screen01";
}

void o_ctr_start::onCreate() {
    Game& gm = game();
    GlobalState& s = g();
    game_fix_resolution(gm);

    gm.forEach<o_hand01>([](o_hand01& h) { h.visible = false; });
    // Every per-visit value starts again here (lastLevelCompleted, mountainHelpShown,
    // charSelected, numContinueAccepted); endless mode, once reached, stays.
    s.resetTitle();

    // Back from a menu screen the music plays on; back from a run (which stopped it) it starts.
    engine::Audio& audio = world().audio();
    if (s.soundOn == 1 && !audio.isPlaying(kTitleMusic)) {
        audio.stopAll();
        const engine::SoundHandle music = audio.play(kTitleMusic, 1, true);
        audio.setGain(music, s.musicVolume);
    }

    gm.create<o_numCoins>(world().roomWidth() - 102.0, 55);
    if (const o_start_balloon* still = gm.first<o_start_balloon>())
        gm.forEach<o_bw_start>([still](o_bw_start& b) { b.x = still->x, b.y = still->y; });

    engine::Services& sv = world().services();
    if (s.noAds == 0 && sv.platform() == engine::Platform::Android) {
        sv.adsInit(kAdPublisherKey);
        sv.adsPreloadInterstitial();
        sv.adsPreloadRewarded();
    }

    s.charSelected = 0;
    makeShopRecord(gm).onUserEvent(o_shopItems::kLoadSelection);
    s.numContinueAccepted = 0;
    alarm[kShopHintTimer] = kShopHintDelay;
    if (!gm.saves().notices().empty()) gm.create<o_saveNotice>(0, 0); // told once, here
}

// Something in the shop is affordable: the shop button starts to wiggle, once per visit.
void o_ctr_start::onAlarm(int n) {
    if (n != kShopHintTimer) return;
    o_shop* shop = game().first<o_shop>();
    if (shop && shopItemAvailable(game())) shop->animSpeed = kShopHintSpeed;
}

// The back key leaves the game on Android at once; on a desktop it asks first.
void o_ctr_start::onKeyPressed(int key) {
    if (key != engine::keys::Back || game().exists<o_modal>()) return;
    const engine::Platform p = world().services().platform();
    if (!phoneBackKeyWorks(p)) return;
    if (p == engine::Platform::Android)
        world().endGame();
    else
        game().create<o_quitConfirm>(0, 0);
}

// The title logo was tapped: it pulses again for as long as it did at the start.
void o_ctr_start::onUserEvent(int n) {
    if (n != 0 || !guiSender() || guiSender()->name != "btnTitle") return;
    game().forEach<o_ctr_buttons>([](o_ctr_buttons& l) { l.pulseTitle(); });
}

// "HIGH" in yellow and the high score in white beside it, both outlined, centred on one line.
void o_ctr_start::onDraw(engine::Draw& d) {
    const GlobalState& s = g();
    const double w = world().roomWidth();
    const engine::DrawStateGuard keep(d, engine::DrawStateGuard::kTextStyle);
    sSetFont(game(), kFontStandard);
    d.setHalign(engine::HAlign::Left);
    d.setValign(engine::VAlign::Middle);
    const std::string_view high = sGetText(s.lang, 8);
    draw_text_outlined(d, w - 110, kHighTextY, high, engine::colors::yellow, engine::colors::black);
    draw_text_outlined(d, w - 100 + d.textWidth(high), kHighTextY, std::to_string(s.highScore),
                       engine::colors::white, engine::colors::black);
}

} // namespace game
