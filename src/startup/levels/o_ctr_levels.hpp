#pragma once
// The level-table builder: creating one builds the table afresh from the settings file.
#include "startup/game.hpp"

namespace game {

// Builds the level table: five new records in the table's order (the old ones are destroyed),
// the selected level read back into `lastBackground`, and each level's saved progress loaded;
// a level is unlocked when the settings file holds its section, Desert Town always.
// `currLevel`, when set, moves to the new record of the same level.
void buildLevelTable(Game& game);

// In the level select room it is also that screen's controller: after building the table it lays
// out the level tiles, draws the screen's title and takes the back key to the title.
class o_ctr_levels : public GameObject {
    OVRA_OBJECT(o_ctr_levels, GameObject)
public:
    void onCreate() override;
    void onKeyPressed(int key) override;
    void onDraw(engine::Draw& d) override;

private:
    bool inLevelSelect() const;
};

} // namespace game
