#include "startup/o_room_init.hpp"

#include "save/settings_file.hpp"
#include "save/store.hpp"
#include "startup/levels/o_ctr_levels.hpp"
#include "startup/rooms.hpp"

namespace game {

void setBuildSettings(GlobalState& g) {
    g.GA_Tracking_ID = OVRA_GA_TRACKING_ID;
    g.fun1 = OVRA_FUN1;
    g.fun2 = OVRA_FUN2;
}

void o_room_init::onCreate() {
    Game& gm = game();
    GlobalState& s = g();

    // 1. Developer switches.
    s.showDbg = 0;
    s.hitActive = 1;

    // 2. Language.
    s.English = 0;
    s.Chinese = 1;
    s.lang = s.English;

    // 3. Analytics: only on a phone, only with a network now, only when hits count. Decided once;
    // a connection that comes later does not switch it on.
    setBuildSettings(s);
    engine::Services& services = gm.services();
    const engine::Platform platform = services.platform();
    s.use_GA_Tracking = 1;
    if (platform != engine::Platform::Ios && platform != engine::Platform::Android) s.use_GA_Tracking = 0;
    s.Internet = services.networkAvailable() ? 1 : 0;
    if (!s.Internet) s.use_GA_Tracking = 0;
    if (s.hitActive == 0) s.use_GA_Tracking = 0;
    if (s.use_GA_Tracking == 1) services.analyticsInit(s.GA_Tracking_ID);

    // 4. Advertising and store switches.
    s.noAds = 0;
    s.adsInterval = 10;
    s.doOSCheck = 0;
    s.amazonBuild = 0;

    // 5.
    s.gameVersion = "2";

    // 6. The three sprite fonts.
    gm.buildSpriteFonts();

    // 7. The settings file and the cipher's key pieces (set with the build settings above).
    s.settingsFile = std::string(layout::kFileName);
    s.numPlays = 0;
    s.inEndlessMode = 0;

    // 8. Coins.
    s.highScore = 0;
    s.numCoins = 0;
    s.numCoins = loadCoins(gm);
    if (s.numCoins < 0) s.numCoins = 0;

    // 9 and 10: high score, then the sound and effects switches, from one opening of the file.
    {
        SaveStore::Access file = gm.saves().open();
        s.highScore = readHighScore(file.ini(), storedForm(gm));

        s.soundOn = 1;
        s.soundEffectsOn = 1;
        s.offEffects = 0;
        s.musicVolume = 0.5;
        s.lastBackground = -1;
        const SoundSettings sound = readSoundSettings(file.ini());
        s.soundOn = sound.soundOn;
        s.soundEffectsOn = sound.soundEffectsOn;
        s.offEffects = sound.offEffects;
        // 11. The file closes here.
    }

    // The level table must exist before the title screen's buttons can be used: they start a
    // run or open the shop, and both read it.
    buildLevelTable(gm);

    gm.gotoRoom(rm_start());
}

} // namespace game
