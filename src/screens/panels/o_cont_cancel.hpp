#pragma once
// The continue window's cancel button. Decline: the run ends as a normal game over 5 frames later.
#include "screens/panels/continue_button.hpp"

namespace game {

class o_cont_cancel : public ContinueButton {
    OVRA_OBJECT(o_cont_cancel, ContinueButton)
public:
    void onCreate() override;

protected:
    void answer(o_continue& window) override;
};

} // namespace game
