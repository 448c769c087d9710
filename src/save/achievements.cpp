/*
 * Holds the fixed table of achievement texts and badge sprite names, and hands out one entry at a
 * time by id.
 */
#include "save/achievements.hpp"

#include <algorithm>

namespace game {

namespace {

// Rows are found by position, so they must stand in the order of the Achievement enum: row 8 is
// kShiningTrio. The array's size refuses an extra row, but a missing one would only leave empty
// texts at the end.
constexpr std::array<AchievementInfo, kAchievementCount> kInfo{{
    {"First Flight", "Fly past your first column", "spr_badge_first_flight"},
    {"Century", "Score 100 points in one run", "spr_badge_century"},
    {"Pocket Money", "Collect 100 coins in all", "spr_badge_pocket_money"},
    {"Desert Crossing", "Complete Desert Town", "spr_badge_desert"},
    {"Arena Champion", "Complete Arena", "spr_badge_arena"},
    {"City Explorer", "Complete Ancient City", "spr_badge_ancient"},
    {"Summit", "Complete Mountain Village", "spr_badge_mountain"},
    {"Star Sailor", "Complete Outer Space", "spr_badge_space"},
    {"Shining Trio", "Earn three stars on a level", "spr_badge_three_stars"},
    {"Constellation", "Earn three stars on every level", "spr_badge_all_stars"},
    {"Treasure Chest", "Collect 1,000 coins in all", "spr_badge_treasure"},
    {"Endless Sky", "Fly on into endless mode", "spr_badge_endless"},
    {"Power Collector", "Use every power-up", "spr_badge_power"},
    {"Untouched", "Complete a level without losing a heart", "spr_badge_untouched"},
    {"Clean Finale", "Fly a closing wave without a hit", "spr_badge_finale"},
    {"Wardrobe", "Buy every character in the shop", "spr_badge_wardrobe"},
}};

} // namespace

// Ids outside the table give its nearest end: -1 reads as the first row, 16 as the last.
const AchievementInfo& achievementInfo(int id) {
    return kInfo[static_cast<std::size_t>(std::clamp(id, 0, kAchievementCount - 1))];
}

} // namespace game
