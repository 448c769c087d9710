#include "stages/ancient/o_ctr_RiverCity.hpp"

#include "stages/ancient/o_berryBush.hpp"
#include "stages/ancient/o_dolphin.hpp"
#include "stages/ancient/o_man01.hpp"
#include "stages/ancient/o_motherKid.hpp"
#include "stages/ancient/o_ship01.hpp"
#include "stages/ancient/o_ship02.hpp"
#include "stages/closing_wave.hpp"
#include "stages/percent_chance.hpp"
#include "stages/scenery/o_fishJumping.hpp"
#include "startup/state/run_vars.hpp"

namespace game {

void o_ctr_RiverCity::onCreate() {
    visible = false;
    maxFishes = 5;
    cloudTint = engine::Color{255, 214, 190}; // lit by the setting sun
    cloudSlotAt(1, 150, 200, kCommonClouds, true);
    cloudSlotAt(2, 150, 200, kCommonClouds, true);
    cloudSlotAt(3, 150, 200, kCommonClouds, true, 0.25, 1.0 / 3);
    startClouds();

    alarm[kFishBurst] = 100;
    alarm[kDolphin] = 100 * chance().integer(1, 3);

    // There is always a boat: the ship alone, the barge alone, or both.
    const bool ship = percent_chance(chance(), 60);
    if (ship) place<o_ship01>(47, 445);
    if (!ship || percent_chance(chance(), 60)) place<o_ship02>(75, 515);

    if (percent_chance(chance(), 60)) place<o_motherKid>(330, 374);
    if (percent_chance(chance(), 70)) place<o_berryBush>(435, 525);
    if (percent_chance(chance(), 55)) place<o_man01>(329, 495);
}

void o_ctr_RiverCity::stageAlarm(int n) {
    if (n == kFishBurst) fishBurst();
    if (n == kDolphin) dolphin();
}

// A burst waits while the closing wave runs and while a fish of the last one is still in the air.
void o_ctr_RiverCity::fishBurst() {
    if (runVars(g()).isGameOver) return;
    if (!inExtraLevel(game()) && !game().exists<o_fishJumping>()) {
        for (int i = 0; i < maxFishes; ++i) {
            if (!chance().chance(0.5)) continue;
            const int fx = chance().integer(110, 130);
            place<o_fishJumping>(fx, chance().integer(526, 550));
        }
    }
    alarm[kFishBurst] = chance().integer(200, 400);
}

// Not armed again: one dolphin a run at most.
void o_ctr_RiverCity::dolphin() {
    if (runVars(g()).isGameOver || game().exists<o_dolphin>()) return;
    place<o_dolphin>(290, 550);
}

} // namespace game
