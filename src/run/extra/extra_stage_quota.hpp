#pragma once
// How many birds and how many ordinary coins the closing wave of a level sends, by the level's
// difficulty. (numCoins here is the wave's quota, not the coin wallet of the same name.)
namespace game {

// 15, 25 and 35 for difficulties 0, 1 and 2; 0 for any other difficulty.
int numBirds(int difficulty);
int numCoins(int difficulty);

} // namespace game
