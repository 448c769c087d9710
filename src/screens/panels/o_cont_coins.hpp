#pragma once
// The continue window's coins button. Pay the price in coins; with too few coins it looks disabled,
// and a tap plays the locked sound and the offer stays open.
#include "screens/panels/continue_button.hpp"

namespace game {

class o_cont_coins : public ContinueButton {
    OVRA_OBJECT(o_cont_coins, ContinueButton)
public:
    void onCreate() override;
    void onDraw(engine::Draw& d) override;

protected:
    void answer(o_continue& window) override;
};

} // namespace game
