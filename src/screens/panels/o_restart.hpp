#pragma once
// The restart button of the end-of-run panels: a new run of the same level.
#include "screens/buttons/o_button.hpp"

namespace game {

class o_restart : public o_button {
    OVRA_OBJECT(o_restart, o_button)
public:
    void onCreate() override;
    void onUserEvent(int n) override;
};

} // namespace game
