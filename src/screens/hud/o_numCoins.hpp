#pragma once
// The coin counter: the coin icon and "x " with the player's coin balance beside it. The run
// shows it in the top-left corner, the title and the shop near their top-right corners.
#include "startup/game.hpp"

namespace game {

class o_numCoins : public GameObject {
    OVRA_OBJECT(o_numCoins, GameObject)
public:
    static constexpr double kDepth = -1000000;
    static constexpr double kTextOverlap = 6; // the count starts this far inside the icon's width

    void onCreate() override;
    void onDraw(engine::Draw& d) override;
};

} // namespace game
