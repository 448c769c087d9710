#pragma once
// The sixteen achievements: what each is called, how it is earned in a line, and its badge. A few
// come quickly to a new player (the first column, a hundred points, a hundred coins), the rest ask
// for every level, three stars everywhere, endless mode and a clean closing wave. Whether one is
// earned lives in the records (save/records.hpp); the rules that earn them in
// startup/records/records_keeper.cpp.
#include <array>
#include <string_view>

#include "save/records.hpp"

namespace game {

enum Achievement : int {
    kFirstFlight = 0,     // pass the first column
    kCentury = 1,         // 100 points in one run
    kPocketMoney = 2,     // 100 coins in all
    kDesertCrossing = 3,  // complete Desert Town
    kArenaChampion = 4,   // complete Arena
    kCityExplorer = 5,    // complete Ancient City
    kSummit = 6,          // complete Mountain Village
    kStarSailor = 7,      // complete Outer Space
    kShiningTrio = 8,     // three stars on a level
    kConstellation = 9,   // three stars on every level
    kTreasureChest = 10,  // 1,000 coins in all
    kEndlessSky = 11,     // reach endless mode
    kPowerCollector = 12, // every power-up started at least once
    kUntouched = 13,      // complete a level without losing a heart
    kCleanFinale = 14,    // fly a closing wave without a hit
    kWardrobe = 15,       // buy every character of the shop
};

struct AchievementInfo {
    std::string_view name;
    std::string_view how;   // one line
    std::string_view badge; // its sprite
};

const AchievementInfo& achievementInfo(int id);
static_assert(kWardrobe + 1 == kAchievementCount);

} // namespace game
