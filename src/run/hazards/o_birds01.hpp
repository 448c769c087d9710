#pragma once
// Decorative birds flying right across a room's sky; they touch nothing and go after one pass
// through their images or when they leave the room.
#include "startup/game.hpp"

namespace game {

class o_birds01 : public GameObject {
    OVRA_OBJECT(o_birds01, GameObject)
public:
    void onCreate() override;
    void onAnimationEnd() override;
    void onOutsideRoom() override;
};

} // namespace game
