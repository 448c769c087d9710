#pragma once
// The Arena's crowd, declared from one table: the spectators in the stands (each a PlayBursts with
// its own picture and rhythm) and the three pairs of sparring gladiators (each an o_gladiators
// with its own look). The types differ in data only; their names are the game's own, as traces,
// state dumps and queries name them.
#include "stages/arena/o_gladiators.hpp"
#include "stages/arena/play_bursts.hpp"

namespace game {

// A spectator type: its sprite and its BurstPattern (play speed from–to, plays per burst from–to,
// rest seconds from–to, rest speed from–to).
#define OVRA_SPECTATOR(Name, Sprite, ...)                                                                    \
    class Name : public PlayBursts {                                                                         \
        OVRA_OBJECT(Name, PlayBursts)                                                                        \
    public:                                                                                                  \
        static constexpr BurstPattern kPattern{__VA_ARGS__};                                                 \
        Name() : PlayBursts(kPattern, Sprite) {}                                                             \
    };

// In the stands, who cheers long (6 to 20 plays) before a short rest.
OVRA_SPECTATOR(o_arena_A_person, "spr_arena_personA", 0.2, 0.4, 6, 20, 5, 10, 0.2, 0.4)
// Who cheers now and then: a few plays, then a long rest.
OVRA_SPECTATOR(o_arena_B_person, "spr_arena_personB", 0.1, 0.2, 1, 4, 8, 15, 0.2, 0.4)
// There in some runs only, who cheers in short bursts with short rests.
OVRA_SPECTATOR(o_arena_C_person, "spr_arena_personC", 0.1, 0.2, 1, 4, 3, 8, 0.2, 0.4)
// On the lower rows, who waves in short bursts.
OVRA_SPECTATOR(o_arena_D_person, "spr_arena_personD", 0.1, 0.2, 1, 4, 6, 12, 0.2, 0.4)
// Who cheers long between rests, like the one in the middle of the stands.
OVRA_SPECTATOR(o_arena_E_person, "spr_arena_personE", 0.2, 0.4, 6, 20, 6, 12, 0.2, 0.4)
// Higher up, who cheers in short bursts.
OVRA_SPECTATOR(o_arena_F_person, "spr_arena_personF", 0.1, 0.2, 1, 4, 4, 9, 0.2, 0.4)
// On the upper rows, who rests long between a few waves.
OVRA_SPECTATOR(o_arena_G_person, "spr_arena_personG", 0.1, 0.2, 1, 4, 8, 15, 0.2, 0.3)
// On the top row by the right-hand arches, cheering in long bursts.
OVRA_SPECTATOR(o_arena_H_person, "spr_arena_personH", 0.2, 0.4, 4, 12, 5, 10, 0.2, 0.4)

#undef OVRA_SPECTATOR

// A pair of sparring gladiators with its own look.
#define OVRA_GLADIATORS(Name, Sprite)                                                                        \
    class Name : public o_gladiators {                                                                       \
        OVRA_OBJECT(Name, o_gladiators)                                                                      \
    public:                                                                                                  \
        Name() : o_gladiators(Sprite) {}                                                                     \
    };

OVRA_GLADIATORS(o_arena_A_gladiators, "spr_arena_gladiatorsA")
OVRA_GLADIATORS(o_arena_B_gladiators, "spr_arena_gladiatorsB")
OVRA_GLADIATORS(o_arena_C_gladiators, "spr_arena_gladiatorsC")

#undef OVRA_GLADIATORS

} // namespace game
