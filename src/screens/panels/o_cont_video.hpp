#pragma once
// The continue window's video button. Watch a video: the continue is granted (a rewarded video is asked for
// on every platform but iOS).
#include "screens/panels/continue_button.hpp"

namespace game {

class o_cont_video : public ContinueButton {
    OVRA_OBJECT(o_cont_video, ContinueButton)
public:
    void onCreate() override;

protected:
    void answer(o_continue& window) override;
};

} // namespace game
