#include "stages/arena/o_ctr_arena.hpp"

#include "stages/arena/arena_crowd.hpp"
#include "stages/arena/o_flag.hpp"
#include "stages/percent_chance.hpp"

namespace game {

void o_ctr_arena::onCreate() {
    visible = false;
    place<o_arena_A_person>(280, 417);
    place<o_arena_B_person>(62, 440);
    // The one spectator whose presence is drawn, at 40 percent.
    if (percent_chance(chance(), 40)) place<o_arena_C_person>(251, 420);
    place<o_arena_D_person>(402, 430);
    place<o_arena_E_person>(110, 393);
    place<o_arena_F_person>(204, 382);
    place<o_arena_G_person>(387, 386);
    place<o_arena_H_person>(433, 355);

    place<o_flag>(62, 300);
    place<o_flag>(205, 308);
    place<o_flag>(362, 300);

    place<o_arena_A_gladiators>(94, 531);
    const int bx = chance().integer(218, 224); // x first, then y: arguments have no set order
    place<o_arena_B_gladiators>(bx, chance().integer(500, 508));
    // Drawn on its own line for the same reason as bx, so x takes the earlier draw with every
    // compiler.
    const int cx = chance().integer(330, 342);
    place<o_arena_C_gladiators>(cx, chance().integer(523, 530));

    // At least one slot: the first with even odds, the second always when the first is not wanted.
    const bool first = chance().chance(0.5);
    // The second draw is made only if the first slot is wanted. That gives the second slot alone
    // in half the runs, the first alone in a quarter and both in a quarter.
    const bool second = !first || chance().chance(0.5);
    cloudSlotAt(1, 50, 100, kCommonClouds, first);
    cloudSlotAt(2, 70, 120, kCommonClouds, second);
    // Comes after both slots are described, wanted or not.
    startClouds();
}

} // namespace game
