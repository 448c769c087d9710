/*
 * Dresses Mountain Village's room once at creation: scenery is placed by chance and three cloud
 * slots are filled for the base class to run. After that the stage acts by itself only through
 * alarm kFish, which stageAlarm re-arms each time it goes off before game over.
 */
#include "stages/mountain/o_ctr_mountain.hpp"

#include "stages/mountain/meadow.hpp"
#include "stages/mountain/o_bunny.hpp"
#include "stages/mountain/o_eagle.hpp"
#include "stages/mountain/o_mountain_goat.hpp"
#include "stages/mountain/o_rainbow.hpp"
#include "stages/percent_chance.hpp"
#include "stages/scenery/o_fishJumping.hpp"
#include "startup/state/run_vars.hpp"

namespace game {

void o_ctr_mountain::onCreate() {
    visible = false;
    place<o_rainbow>(230, 140);
    alarm[kFish] = chance().chance(0.5) ? 100 : 200;
    place<o_tree>(323, 502);

    // Always an eagle or a bunny, often both.
    const bool eagle = percent_chance(chance(), 70);
    if (eagle) place<o_eagle>(205, 245);
    // Without an eagle the bunny is certain and no second chance is drawn. That gives a bunny in
    // about 65 runs of 100 (30 + half of 70).
    if (!eagle || percent_chance(chance(), 50)) place<o_bunny>(265, 464);
    if (percent_chance(chance(), 60)) place<o_mountain_goat>(370, 300);

    // Drawn in its own statement because C++ does not fix the order in which a call's arguments
    // are evaluated.
    const int cowX = chance().integer(238, 245);
    place<o_cow>(cowX, chance().integer(532, 540));
    place<o_horse>(345, 519);
    game().forEach<o_horse>(
        [&](o_horse& h) { h.sprite = world().sprite(chance().chance(0.5) ? "spr_horse01" : "spr_horse02"); });

    cloudSlotAt(1, 100, 120, kMountainClouds, true);
    cloudSlotAt(2, 100, 150, kCommonClouds, true);
    cloudSlotAt(3, 100, 150, kMountainClouds, true, 0.25, 1.0 / 3);
    startClouds();
}

// The lake's fish leaps on through the closing wave; only game over stops it.
void o_ctr_mountain::stageAlarm(int n) {
    if (n != kFish || runVars(g()).isGameOver) return;
    if (!game().exists<o_fishJumping>()) {
        const int fx = chance().integer(205, 240);
        place<o_fishJumping>(fx, chance().integer(425, 435));
    }
    // Re-armed even when a fish was still in the air, which merely skips that leap.
    alarm[kFish] = chance().integer(300, 600);
}

} // namespace game
