#pragma once
// The level-table builder: creating one builds the table afresh from the settings file.
#include "startup/game.hpp"

namespace game {

// Builds the level table: five new records in the table's order (the old ones are destroyed),
// the selected level read back into `lastBackground`, and each level's saved progress loaded;
// a level is unlocked when the settings file holds its section, Desert Town always.
// `currLevel`, when set, moves to the new record of the same level.
void buildLevelTable(Game& game);

class o_ctr_levels : public GameObject {
    OVRA_OBJECT(o_ctr_levels, GameObject)
public:
    void onCreate() override;
};

} // namespace game
