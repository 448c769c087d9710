#pragma once
// The one game-wide record of named variables, alive from start-up to the end of the game.
// Fields are grouped by who first sets them: start-up, each opening of the title screen, the
// level table, each run, each obstacle controller. Each group declares its fields with their start
// values once; its reset goes back to them, and its field list (`fields`) is what state dumps
// show, in this order. Flags hold 0 or 1.
#include <array>
#include <memory>
#include <string>

#include "engine/audio.hpp"
#include "engine/font.hpp"
#include "engine/instance.hpp"
#include "engine/sprite.hpp"
#include "save/count.hpp"

namespace game {

class o_Level;
class PassageList; // the run's list of live column pieces, in creation order; its size() is dumped

// How a state dump shows a field where its plain value will not do.
enum class Shown {
    Plain,
    LengthOnly,    // secrets: only how many characters they hold (dumps end up in bug reports)
    NullWhenEmpty, // a name that is "" while nothing is chosen
};

// --- Set once by start-up (o_room_init) ---------------------------------------------------------
struct StartUpVars {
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
    const engine::Font* fontScore = nullptr;           // score-digit sprite font
    const engine::Font* fontGame = nullptr;            // large game sprite font
    const engine::Font* fontGameSmall = nullptr;       // small game sprite font
    std::string settingsFile = "ovra_balloon_20.ovra"; // the settings file layout's name (layout::kFileName)
    std::string fun1; // first key piece of the stored-value cipher (11 characters)
    std::string fun2; // second key piece (9 characters)
    double musicVolume = 0.5;
    int soundOn = 1;
    int soundEffectsOn = 1;
    int offEffects = 0; // visual effects off
    Count highScore = 0;
    Count numCoins = 0;
    int numPlays = 0;        // runs started since launch
    int inEndlessMode = 0;   // once 1, stays 1 until the game ends
    int lastBackground = -1; // level number (1..5) of the selected level

    template <class Self, class Visit> static void fields(Self& s, Visit&& v) {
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
};

// --- Set on every opening of the title screen ---------------------------------------------------
struct TitleVars {
    int lastLevelCompleted = 0;
    int mountainHelpShown = 0;
    int charSelected = 0;
    engine::InstanceId shop = 0;                  // the shop record o_shopItems
    std::array<engine::InstanceId, 2> shopItem{}; // the two buyable characters
    int numContinueAccepted = 0;
    engine::Sprite sprMain = nullptr;     // the balloon's normal sprite
    engine::Sprite sprMainDown = nullptr; // the balloon's sprite while steered downward

    template <class Self, class Visit> static void fields(Self& s, Visit&& v) {
        v("lastLevelCompleted", s.lastLevelCompleted);
        v("mountainHelpShown", s.mountainHelpShown);
        v("charSelected", s.charSelected);
        v("shop", s.shop);
        v("shopItem", s.shopItem);
        v("numContinueAccepted", s.numContinueAccepted);
        v("sprMain", s.sprMain);
        v("sprMainDown", s.sprMainDown);
    }
};

// --- Level table ---------------------------------------------------------------------------------
struct LevelTableVars {
    std::array<o_Level*, 5> Levels{}; // persistent records, rebuilt by o_ctr_levels
    int numLevels = 5;
    int useBlueSword = 0; // lightsaber colour in Outer Space, drawn at each table build

    template <class Self, class Visit> static void fields(Self& s, Visit&& v) {
        v("Levels", s.Levels);
        v("numLevels", s.numLevels);
        v("useBlueSword", s.useBlueSword);
    }
};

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

// --- Reset when an obstacle controller is created ----------------------------------------------
struct ObstacleVars {
    int createSwords = 1; // new obstacles are generated only while 1
    int xGapFrom = 120;
    int xGapTo = 140;
    int xGapFromMin = 90;
    int yGapFrom = 330;
    int yGapTo = 360;
    int yGapFromMin = 260;
    int gapReduced = 0;
    int birdSpeechShown = 0;

    template <class Self, class Visit> static void fields(Self& s, Visit&& v) {
        v("createSwords", s.createSwords);
        v("xGapFrom", s.xGapFrom);
        v("xGapTo", s.xGapTo);
        v("xGapFromMin", s.xGapFromMin);
        v("yGapFrom", s.yGapFrom);
        v("yGapTo", s.yGapTo);
        v("yGapFromMin", s.yGapFromMin);
        v("gapReduced", s.gapReduced);
        v("birdSpeechShown", s.birdSpeechShown);
    }
};

// Parts of the game name the fields bare (`g().obstPassed`), so the groups are bases, not members.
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
