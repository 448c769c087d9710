/*
 * Looks up the closing wave's quota by difficulty; birds and coins share one table, so changing a
 * row changes both.
 */
#include "run/extra/extra_stage_quota.hpp"

namespace game {

namespace {
int waveQuota(int difficulty) {
    switch (difficulty) {
    case 0:
        return 15;
    case 1:
        return 25;
    case 2:
        return 35;
    default:
        return 0;
    }
}
} // namespace

int numBirds(int difficulty) {
    return waveQuota(difficulty);
}
int numCoins(int difficulty) {
    return waveQuota(difficulty);
}

} // namespace game
