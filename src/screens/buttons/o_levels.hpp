#pragma once
// The levels button: to the level select at once. On a level completed panel it waits until the panel has
// counted its coins.
#include "screens/buttons/o_button.hpp"

namespace game {

class o_levels : public o_button {
    OVRA_OBJECT(o_levels, o_button)
public:
    void onCreate() override;
    void onUserEvent(int n) override;
};

} // namespace game
