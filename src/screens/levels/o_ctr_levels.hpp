#pragma once
// The level-table builder: creating one builds the table afresh from the settings file
// (buildLevelTable).
#include "startup/game.hpp"

namespace game {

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
