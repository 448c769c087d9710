#pragma once
// The shop button of the image-button family: to the shop. It is never held back, not even by
// the level completed panel's coin count. Where a character is affordable, whoever makes the
// button may set it animating as a hint.
#include "screens/buttons/o_button.hpp"

namespace game {

class o_shop : public o_button {
    OVRA_OBJECT(o_shop, o_button)
public:
    static constexpr double kHintSpeed = 0.05; // images per frame while hinting

    void onCreate() override;
    void onUserEvent(int n) override;
};

} // namespace game
