#include "startup/o_room_init.hpp"

#include "save/cipher.hpp"
#include "save/settings_file.hpp"
#include "startup/levels/level_table.hpp"
#include "startup/rooms.hpp"
#include "startup/state/start_up_common_vars.hpp"
#include "startup/state/start_up_vars.hpp"
#include "startup/store.hpp"

namespace game {

void setBuildSettings(StartUpVars& s) {
    s.GA_Tracking_ID = OVRA_GA_TRACKING_ID;
    s.fun1 = OVRA_FUN1;
    s.fun2 = OVRA_FUN2;
}

std::string buildKey() {
    StartUpVars s;
    setBuildSettings(s);
    return joinKey(s.fun1, s.fun2);
}

namespace {

// Analytics only on a phone, only with a network now, only when hits count. Decided once: a
// connection that comes later does not switch it on.
void startAnalytics(Game& game) {
    StartUpVars& s = startUpVars(game.state());
    engine::Services& services = game.services();
    const engine::Platform platform = services.platform();
    s.Internet = services.networkAvailable() ? 1 : 0;
    const bool phone = platform == engine::Platform::Ios || platform == engine::Platform::Android;
    s.use_GA_Tracking = phone && s.Internet == 1 && s.hitActive == 1 ? 1 : 0;
    if (s.use_GA_Tracking == 1) services.analyticsInit(s.GA_Tracking_ID);
}

// The coin balance; a damaged negative count reads as none.
void readStoredCoins(Game& game) {
    StartUpVars& s = startUpVars(game.state());
    s.numCoins = loadCoins(game);
    if (s.numCoins < 0) s.numCoins = 0;
}

// The high score, then the sound and effects switches, from one opening of the file.
void readHighScoreAndSound(Game& game) {
    StartUpVars& s = startUpVars(game.state());
    StartUpCommonVars& common = startUpCommonVars(game.state());
    SaveStore::Access file = game.saves().open();
    s.highScore = readHighScore(file.ini(), storedForm(game));
    const SoundSettings sound = readSoundSettings(file.ini());
    common.soundOn = sound.soundOn;
    common.soundEffectsOn = sound.soundEffectsOn;
    common.offEffects = sound.offEffects;
} // the file closes here

} // namespace

// GlobalState starts with this launch's switches, language, store settings and settings-file
// name; start-up adds what it reads or decides, in this order.
void o_room_init::onCreate() {
    Game& gm = game();
    setBuildSettings(startUpVars(gm.state())); // the cipher's key pieces and the tracking id
    startAnalytics(gm);
    gm.buildSpriteFonts();
    readStoredCoins(gm);
    readHighScoreAndSound(gm);
    // The level table must exist before the title screen's buttons can be used: they start a
    // run or open the shop, and both read it.
    buildLevelTable(gm);
    gm.gotoRoom(rm_start());
}

} // namespace game
