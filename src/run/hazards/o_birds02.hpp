#pragma once
// A decorative flock rising to the left; it touches nothing and goes after one pass through its
// images or when it leaves the room.
#include "startup/game.hpp"

namespace game {

class o_birds02 : public GameObject {
    OVRA_OBJECT(o_birds02, GameObject)
public:
    void onCreate() override;
    void onAnimationEnd() override;
    void onOutsideRoom() override;
};

} // namespace game
