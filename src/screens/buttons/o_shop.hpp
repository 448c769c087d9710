#pragma once
// The shop button: to the shop through a room transition. It wiggles when something in the shop is affordable
// (the title and the game over panel start that).
#include "screens/buttons/o_button.hpp"

namespace game {

class o_shop : public o_button {
    OVRA_OBJECT(o_shop, o_button)
public:
    void onCreate() override;
    void onUserEvent(int n) override;

    static constexpr double kHintSpeed = 0.05; // images per frame while hinting
};

} // namespace game
