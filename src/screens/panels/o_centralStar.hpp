#pragma once
// The large star in the middle of the level completed panel's rating (the second star earned):
// a plain picture.
#include "startup/game.hpp"

namespace game {

class o_centralStar : public GameObject {
    OVRA_OBJECT(o_centralStar, GameObject)
public:
    void onCreate() override;
};

} // namespace game
