#pragma once
// The flame under a rocket. It has no will of its own: the rocket gives it its motion at launch
// and removes it when it goes.
#include "startup/game.hpp"

namespace game {

class o_rocket_flame : public GameObject {
    OVRA_OBJECT(o_rocket_flame, GameObject)
public:
    void onCreate() override;
};

} // namespace game
