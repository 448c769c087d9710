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
#include "startup/state/start_up_vars.hpp"
#include "startup/state/title_vars.hpp"

namespace game {

// The groups are bases, so the whole record still names every field bare (`state.obstPassed`).
struct GlobalState : StartUpVars, TitleVars, LevelTableVars, RunVars, ObstacleVars {
    // Every dumped field in dump order: visit(name, field) or visit(name, field, Shown).
    template <class Visit> void forEachField(Visit&& v) const {
        StartUpVars::fields(*this, v);
        TitleVars::fields(*this, v);
        LevelTableVars::fields(*this, v);
        RunVars::fields(*this, v);
        ObstacleVars::fields(*this, v);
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
