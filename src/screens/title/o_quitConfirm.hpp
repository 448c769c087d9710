#pragma once
// The desktop's question before the back key leaves the game from the title: a small window over
// the dimmed title with a Yes and a No button. Yes ends the game; No, or the back key again,
// closes the window. While it is open the title's buttons take no taps.
#include "screens/buttons/o_modal.hpp"

namespace game {

class o_quitConfirm : public o_modal {
    OVRA_OBJECT(o_quitConfirm, o_modal)
public:
    static constexpr double kDepth = -2000000; // over the whole title
    static constexpr double kWindowW = 260, kWindowH = 170;

    void onCreate() override;
    void onKeyPressed(int key) override;
    void onDraw(engine::Draw& d) override;
    void onDestroy() override;

    double left() const { return (world().roomWidth() - kWindowW) / 2; }
    double top() const { return (world().roomHeight() - kWindowH) / 2; }

    engine::InstanceId yes = 0, no = 0;
};

} // namespace game
