#pragma once
// The level table's conversions and helpers. A level is named by its level number (1 Desert
// Town, 2 Arena, 3 Ancient City, 4 Mountain Village, 5 Outer Space) or by its index in `Levels`
// (the number − 1).
#include "startup/levels/level_profile.hpp"
#include "startup/state/groups.hpp"

namespace game {

class Game;
class o_Level;

// Table index → level number: 0..4 → 1..5; anything else → −1.
int getLevelFromInd(int index);
// Level number → table index: 1..5 → 0..4; anything else → −1.
int getLevelFromEnum(int level);
// The record of a level number in the current table; nullptr for an unknown number or before the
// table is built.
o_Level* levelRecord(const GlobalState& g, int level);

// Selects the level at `index`: `lastBackground` becomes its number and it is saved as the
// selected level. An invalid index does nothing.
void setLevel(Game& game, int index);

// Stars for a completed run: the share of offered coins collected, in whole percent, against
// the thresholds of the level's difficulty (0: 30/40/60, 1 and 2: 40/50/60).
// A run in which no coin was offered earns 3 stars: the player missed nothing.
int starsEarned(int difficulty, int coinsCollected, int coinsOffered);

} // namespace game
