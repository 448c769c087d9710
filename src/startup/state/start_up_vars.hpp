#pragma once
// The start-up group: set once by start-up (o_room_init). One of the five groups of GlobalState
// (startup/global_state.hpp); include the groups a file reads, and reach them through
// startup/state/groups.hpp. Its widely read part (language, sound switches, fonts) is a group of
// its own, start_up_common_vars.hpp; GlobalState::startUpFields lists both parts' dumped fields in
// dump order.
#include <string>

#include "save/count.hpp"
#include "startup/state/groups.hpp"
#include "startup/state/shown.hpp"

namespace game {

// --- Set once by start-up (o_room_init) ---------------------------------------------------------
struct StartUpVars {
    int showDbg = 0;            // developer switch: the run controller draws five debug lines
    int hitActive = 1;          // developer switch: 0 = hits do not count, analytics off, no stored score
    std::string GA_Tracking_ID; // analytics tracking identifier (a build setting)
    int Internet = 0;           // a network was reported at start-up
    int use_GA_Tracking = 0;    // analytics on: screen views and events are sent only while 1
    int noAds = 0;              // 1 switches all advertising off
    int adsInterval = 10;       // an ad is considered on every adsInterval-th run
    int doOSCheck = 0;          // 1 hides the leaderboard button off iOS and Android
    int amazonBuild = 0;        // Amazon store variant: no leaderboard post on Android
    std::string gameVersion = "2";
    std::string settingsFile = "ovra_balloon_20.ovra"; // the settings file layout's name (layout::kFileName)
    std::string fun1; // first key piece of the stored-value cipher (11 characters)
    std::string fun2; // second key piece (9 characters)
    Count highScore = 0;
    Count numCoins = 0;
    int numPlays = 0;        // runs started since launch
    int inEndlessMode = 0;   // once 1, stays 1 until the game ends
    int lastBackground = -1; // level number (1..5) of the selected level
};

} // namespace game
