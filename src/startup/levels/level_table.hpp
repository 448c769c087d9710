#pragma once
// The level table: one record per level, rebuilt from the settings file.
namespace game {

class Game;

// Builds the level table: five new records in the table's order (the old ones are destroyed),
// the selected level read back into `lastBackground`, and each level's saved progress loaded;
// a level is unlocked when the settings file holds its section, Desert Town always.
// `currLevel`, when set, moves to the new record of the same level.
void buildLevelTable(Game& game);

} // namespace game
