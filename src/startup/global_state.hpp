#pragma once
// The one game-wide record of named variables, alive from start-up to the end of the game.
// Fields are grouped by who first sets them: start-up, each opening of the title screen, the
// level table, each run, each obstacle controller. Each group declares its fields with their start
// values once in its own header (startup/state/); its reset goes back to them, and its field list
// (`fields`) is what state dumps show, in this order. Flags hold 0 or 1.
//
// Code reads a group through startup/state/groups.hpp (`runVars(g()).obstPassed`) and includes
// only that group's header, so a new field rebuilds only what reads its group. This header, with
// every group, is for what handles the whole record: the game that owns it, its resets, the dump.
#include "startup/state/groups.hpp"
#include "startup/state/level_table_vars.hpp"
#include "startup/state/obstacle_vars.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_common_vars.hpp"
#include "startup/state/start_up_vars.hpp"
#include "startup/state/title_vars.hpp"

namespace game {

// The groups are bases, so the whole record still names every field bare (`state.obstPassed`).
struct GlobalState : StartUpCommonVars, StartUpVars, TitleVars, LevelTableVars, RunVars, ObstacleVars {
    // Every dumped field in dump order: visit(name, field) or visit(name, field, Shown).
    template <class Visit> void forEachField(Visit&& v) const {
        startUpFields(*this, v);
        TitleVars::fields(*this, v);
        LevelTableVars::fields(*this, v);
        RunVars::fields(*this, v);
        ObstacleVars::fields(*this, v);
    }

    // The start-up group's dumped fields, both its parts (StartUpCommonVars, StartUpVars)
    // interleaved in dump order.
    template <class Self, class Visit> static void startUpFields(Self& s, Visit&& v) {
        v("showDbg", s.showDbg);
        v("hitActive", s.hitActive);
        v("English", s.English);
        v("Chinese", s.Chinese);
        v("lang", s.lang);
        v("GA_Tracking_ID", s.GA_Tracking_ID);
        v("Internet", s.Internet);
        v("use_GA_Tracking", s.use_GA_Tracking);
        v("noAds", s.noAds);
        v("adsInterval", s.adsInterval);
        v("doOSCheck", s.doOSCheck);
        v("amazonBuild", s.amazonBuild);
        v("gameVersion", s.gameVersion);
        v("fontScore", s.fontScore);
        v("fontGame", s.fontGame);
        v("fontGameSmall", s.fontGameSmall);
        v("settingsFile", s.settingsFile);
        v("fun1", s.fun1, Shown::LengthOnly);
        v("fun2", s.fun2, Shown::LengthOnly);
        v("musicVolume", s.musicVolume);
        v("soundOn", s.soundOn);
        v("soundEffectsOn", s.soundEffectsOn);
        v("offEffects", s.offEffects);
        v("highScore", s.highScore);
        v("numCoins", s.numCoins);
        v("numPlays", s.numPlays);
        v("inEndlessMode", s.inEndlessMode);
        v("lastBackground", s.lastBackground);
    }

    // The run group's start values for a room of speed roomSpeed (the scroll keeps 3 px a frame
    // at 30 steps a second, so it scales with the room's speed). `obst` is emptied; the run
    // controller then gives it a new list.
    void resetRun(int roomSpeed) {
        static_cast<RunVars&>(*this) = RunVars{};
        objectsSpeed = -(static_cast<double>(roomSpeed) / 30.0) * 3.0;
    }

    // The obstacle-controller group's start values.
    void resetObstacleController() { static_cast<ObstacleVars&>(*this) = ObstacleVars{}; }

    // The title-screen group's start values. The shop record and the character sprites are kept:
    // the title screen sets them itself right after.
    void resetTitle() {
        TitleVars fresh;
        fresh.shop = shop;
        fresh.shopItem = shopItem;
        fresh.sprMain = sprMain;
        fresh.sprMainDown = sprMainDown;
        static_cast<TitleVars&>(*this) = fresh;
    }
};

} // namespace game
