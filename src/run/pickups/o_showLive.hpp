#pragma once
// The life icon in the top corner: shows that a spare life is held until it is spent.
#include "startup/game.hpp"

namespace game {

class o_showLive : public GameObject {
    OVRA_OBJECT(o_showLive, GameObject)
public:
    static constexpr double kDepth = -100000;

    void onCreate() override;
};

} // namespace game
