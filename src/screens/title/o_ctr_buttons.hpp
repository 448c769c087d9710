#pragma once
// The title's menu layout, one frame after the title opens: which buttons show on this platform
// and build, the alignment of the buttons that share a row or a column, and the toggles' frames.
// It also stops the title logo's pulse 80 frames after the opening.
#include "startup/game.hpp"

namespace game {

class o_ctr_buttons : public GameObject {
    OVRA_OBJECT(o_ctr_buttons, GameObject)
public:
    static constexpr int kLayoutTimer = 3;      // alarm 3: the menu layout
    static constexpr int kTitlePulseTimer = 10; // alarm 10: the logo stops pulsing
    static constexpr int kTitlePulseFrames = 80;

    void onCreate() override;
    void onAlarm(int n) override;

    // The logo pulses (again) for the next 80 frames.
    void pulseTitle();

private:
    void layOut();
};

} // namespace game
