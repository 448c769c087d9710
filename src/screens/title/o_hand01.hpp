#pragma once
// The pointing hand of the control demonstrations (the title's and the first-run help's). While
// it shows, "Tap & HOLD / to go down" stands beside it; the demonstration shows and hides it.
#include "startup/game.hpp"

namespace game {

class o_hand01 : public GameObject {
    OVRA_OBJECT(o_hand01, GameObject)
public:
    static constexpr double kTextDx = 55; // the hint's top-left, from the hand's position
    static constexpr double kTextDy = 45;
    static constexpr double kDepth = -1000000;

    void onCreate() override;
    void onDraw(engine::Draw& d) override;
};

} // namespace game
