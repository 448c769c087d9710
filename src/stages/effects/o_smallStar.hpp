#pragma once
// The small star of the level completed screen, beside the first and third star of the rating:
// it only twinkles through its images.
#include "startup/game.hpp"

namespace game {

class o_smallStar : public GameObject {
    OVRA_OBJECT(o_smallStar, GameObject)
public:
    static constexpr double kAnimSpeed = 0.1; // images per frame

    void onCreate() override;
};

} // namespace game
