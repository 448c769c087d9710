#pragma once
// The rate button: opens the game's page in the platform's store (the Android page everywhere but iOS and
// Windows Phone, desktops included).
#include "screens/buttons/o_button.hpp"

namespace game {

class o_rate : public o_button {
    OVRA_OBJECT(o_rate, o_button)
public:
    void onCreate() override;
    void onUserEvent(int n) override;
};

} // namespace game
