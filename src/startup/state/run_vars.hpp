#pragma once
// The run group: reset when a run starts. One of the five groups of GlobalState
// (startup/global_state.hpp); include the groups a file reads, and reach them through
// startup/state/groups.hpp. `fields` lists the dumped fields in dump order.
#include <memory>
#include <string>

#include "engine/audio.hpp"
#include "engine/instance.hpp"
#include "save/count.hpp"
#include "startup/state/groups.hpp"
#include "startup/state/shown.hpp"

namespace game {

class o_Level;
class PassageList; // the run's list of live column pieces, in creation order; its size() is dumped

// --- Reset when a run starts ---------------------------------------------------------------------
struct RunVars {
    o_Level* currLevel = nullptr; // the level being played; follows its level when the table is rebuilt
    std::string levelSound;       // name of the music playing in this run, "" = none
    engine::SoundHandle levelSoundHandle =
        -1; // its playing instance (a handle of the audio backend: not dumped)
    int inSpaceBgr = 0;
    Count _score = 0;
    int obstPassed = 0;
    int isGameOver = 0;
    int levelCompleted = 0;
    int showingHelp = 0;
    int myLives = 0;
    int maxHearts = 3;
    int isInvincible = 0;
    int endlessMsgShown = 0;
    int isInContinueMode = 0;
    int hasContinueAccepted = 0;
    int totalCoins = 0;       // coins offered in this run
    int coinsCollected = 0;   // coins collected in this run
    double objectsSpeed = -3; // the scroll: 3 px a frame to the left at 30 steps a second
    std::string dbg_string = "-";
    std::string dbg_string2 = "-";
    std::string dbg_string3 = "-";
    std::string dbg_string4 = "-";
    std::string dbg_string5 = "-";
    int gapAtObst = -1;
    int inQM = 0;
    int QM_effect = 0; // the running power-up (PowerUp), 0 = none
    double QM_xPos = -1;
    double QM_yPos = -1;
    int oneQMShown = 0;
    engine::InstanceId textGetReady = 0;
    std::shared_ptr<PassageList> obst; // the passage list; the run controller creates a new one

    template <class Self, class Visit> static void fields(Self& s, Visit&& v) {
        v("currLevel", s.currLevel);
        v("levelSound", s.levelSound, Shown::NullWhenEmpty);
        v("inSpaceBgr", s.inSpaceBgr);
        v("_score", s._score);
        v("obstPassed", s.obstPassed);
        v("isGameOver", s.isGameOver);
        v("levelCompleted", s.levelCompleted);
        v("showingHelp", s.showingHelp);
        v("myLives", s.myLives);
        v("maxHearts", s.maxHearts);
        v("isInvincible", s.isInvincible);
        v("endlessMsgShown", s.endlessMsgShown);
        v("isInContinueMode", s.isInContinueMode);
        v("hasContinueAccepted", s.hasContinueAccepted);
        v("totalCoins", s.totalCoins);
        v("coinsCollected", s.coinsCollected);
        v("objectsSpeed", s.objectsSpeed);
        v("dbg_string", s.dbg_string);
        v("dbg_string2", s.dbg_string2);
        v("dbg_string3", s.dbg_string3);
        v("dbg_string4", s.dbg_string4);
        v("dbg_string5", s.dbg_string5);
        v("gapAtObst", s.gapAtObst);
        v("inQM", s.inQM);
        v("QM_effect", s.QM_effect);
        v("QM_xPos", s.QM_xPos);
        v("QM_yPos", s.QM_yPos);
        v("oneQMShown", s.oneQMShown);
        v("textGetReady", s.textGetReady);
        v("obst", s.obst);
    }
};

} // namespace game
