#pragma once
// The one game-wide record of named variables, alive from start-up to the end of the game.
// Fields are grouped by who first sets them: start-up, each opening of the title screen, the
// level table, each run, each obstacle controller. Flags hold 0 or 1.
#include <array>
#include <memory>
#include <string>

#include "engine/audio.hpp"
#include "engine/font.hpp"
#include "engine/instance.hpp"
#include "engine/sprite.hpp"

namespace game {

class o_Level;
class PassageList; // the run's list of live column pieces, in creation order; its size() is dumped

struct GlobalState {
    // --- Set once by start-up (o_room_init) ---------------------------------------------------
    int showDbg = 0;            // developer switch: the run controller draws five debug lines
    int hitActive = 1;          // developer switch: 0 = hits do not count, analytics off, no stored score
    int English = 0;            // language id of English
    int Chinese = 1;            // language id of Chinese
    int lang = 0;               // the language passed to every text lookup (English)
    std::string GA_Tracking_ID; // analytics tracking identifier (a build setting)
    int Internet = 0;           // a network was reported at start-up
    int use_GA_Tracking = 0;    // analytics on: screen views and events are sent only while 1
    int noAds = 0;              // 1 switches all advertising off
    int adsInterval = 10;       // an ad is considered on every adsInterval-th run
    int doOSCheck = 0;          // 1 hides the leaderboard button off iOS and Android
    int amazonBuild = 0;        // Amazon store variant: no leaderboard post on Android
    std::string gameVersion = "2";
    const engine::Font* fontScore = nullptr;     // score-digit sprite font
    const engine::Font* fontGame = nullptr;      // large game sprite font
    const engine::Font* fontGameSmall = nullptr; // small game sprite font
    std::string settingsFile = "ovra_balloon_20.ovra";
    std::string fun1; // first key piece of the stored-value cipher (11 characters)
    std::string fun2; // second key piece (9 characters)
    double musicVolume = 0.5;
    int soundOn = 1;
    int soundEffectsOn = 1;
    int offEffects = 0; // visual effects off
    int highScore = 0;
    int numCoins = 0;
    int numPlays = 0;        // runs started since launch
    int inEndlessMode = 0;   // once 1, stays 1 until the game ends
    int lastBackground = -1; // level number (1..5) of the selected level

    // --- Set on every opening of the title screen ---------------------------------------------
    int lastLevelCompleted = 0;
    int mountainHelpShown = 0;
    int charSelected = 0;
    engine::InstanceId shop = 0;                  // the shop record o_shopItems
    std::array<engine::InstanceId, 2> shopItem{}; // the two buyable characters
    int numContinueAccepted = 0;
    engine::Sprite sprMain = nullptr;     // the balloon's normal sprite
    engine::Sprite sprMainDown = nullptr; // the balloon's sprite while steered downward

    // --- Level table ---------------------------------------------------------------------------
    std::array<o_Level*, 5> Levels{}; // persistent records, rebuilt by o_ctr_levels
    int numLevels = 5;
    int useBlueSword = 0; // lightsaber colour in Outer Space, drawn at each table build

    // --- Reset when a run starts ---------------------------------------------------------------
    o_Level* currLevel = nullptr; // the level being played; follows its level when the table is rebuilt
    std::string levelSound;       // name of the music playing in this run, "" = none
    engine::SoundHandle levelSoundHandle = -1; // its playing instance
    int inSpaceBgr = 0;
    int _score = 0;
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
    double objectsSpeed = -3; // −(R/30)·3, pixels per frame
    std::string dbg_string = "-";
    std::string dbg_string2 = "-";
    std::string dbg_string3 = "-";
    std::string dbg_string4 = "-";
    std::string dbg_string5 = "-";
    int gapAtObst = -1;
    int inQM = 0;
    int QM_effect = 0;
    double QM_xPos = -1;
    double QM_yPos = -1;
    int oneQMShown = 0;
    engine::InstanceId textGetReady = 0;
    std::shared_ptr<PassageList> obst; // the passage list; the run controller creates a new one

    // --- Reset when an obstacle controller is created ------------------------------------------
    int createSwords = 1; // new obstacles are generated only while 1
    int xGapFrom = 120;
    int xGapTo = 140;
    int xGapFromMin = 90;
    int yGapFrom = 330;
    int yGapTo = 360;
    int yGapFromMin = 260;
    int gapReduced = 0;
    int birdSpeechShown = 0;

    // The run group's start values for a room of speed roomSpeed. `obst` is emptied (set to
    // nullptr); the run controller then gives it a new list.
    void resetRun(int roomSpeed) {
        currLevel = nullptr;
        levelSound.clear();
        levelSoundHandle = -1;
        inSpaceBgr = 0;
        _score = 0;
        obstPassed = 0;
        isGameOver = 0;
        levelCompleted = 0;
        showingHelp = 0;
        myLives = 0;
        maxHearts = 3;
        isInvincible = 0;
        endlessMsgShown = 0;
        isInContinueMode = 0;
        hasContinueAccepted = 0;
        totalCoins = 0;
        coinsCollected = 0;
        objectsSpeed = -(static_cast<double>(roomSpeed) / 30.0) * 3.0;
        dbg_string = dbg_string2 = dbg_string3 = dbg_string4 = dbg_string5 = "-";
        gapAtObst = -1;
        inQM = 0;
        QM_effect = 0;
        QM_xPos = -1;
        QM_yPos = -1;
        oneQMShown = 0;
        textGetReady = 0;
        obst.reset();
    }

    // The obstacle-controller group's start values.
    void resetObstacleController() {
        createSwords = 1;
        xGapFrom = 120;
        xGapTo = 140;
        xGapFromMin = 90;
        yGapFrom = 330;
        yGapTo = 360;
        yGapFromMin = 260;
        gapReduced = 0;
        birdSpeechShown = 0;
    }

    // The title-screen group's start values (the shop record and sprites are set by the title
    // screen itself right after).
    void resetTitle() {
        lastLevelCompleted = 0;
        mountainHelpShown = 0;
        charSelected = 0;
        numContinueAccepted = 0;
    }
};

} // namespace game
