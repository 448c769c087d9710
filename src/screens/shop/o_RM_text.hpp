#pragma once
// Rocket Man's note in the shop while Outer Space is locked: a small padlock tag beside him.
#include "startup/game.hpp"

namespace game {

class o_RM_text : public GameObject {
    OVRA_OBJECT(o_RM_text, GameObject)
public:
    static constexpr double kAlpha = 0.8;
    void onCreate() override;
};

} // namespace game
