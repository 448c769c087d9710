#pragma once
// The on-screen countdown that times a power-up: it shows its starting value for R + 1 frames,
// then each lower value down to 0 for R + 1 frames each, disappears, and one frame later ends the
// running power-up (inQM and QM_effect back to 0) and removes itself. A countdown removed early
// by someone else changes neither field.
#include "startup/game.hpp"

namespace game {

class o_countdown : public GameObject {
    OVRA_OBJECT(o_countdown, GameObject)
public:
    static constexpr double kDepth = -999999;
    static constexpr int kShowValue = 0; // alarm 0: the value shown for a second is taken down
    static constexpr int kTick = 1;      // alarm 1: one second has passed
    static constexpr int kEnd = 10;      // alarm 10: the power-up ends

    void onCreate() override;
    void onUserEvent(int n) override; // 0: start counting
    void onAlarm(int n) override;
    void onDraw(engine::Draw& d) override;
    void describe(nlohmann::ordered_json& out) const override;

    int timerValue = -1; // the number shown; set to the power-up's length in seconds
    double xPos = 0, yPos = 0;
    int showTimerValue = 0;    // 1 while the number is drawn after the first second
    int initialValueShown = 0; // 0 while the starting value is still on show
};

} // namespace game
