/*
 * Counts a power-up's seconds down on screen, then clears the run's power-up state. User event 0
 * starts a chain of alarms: kShowValue hands over to kTick, which lowers the number and arms
 * either kShowValue again or kEnd.
 */
#include "stages/effects/o_countdown.hpp"
#include "startup/power_up.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_common_vars.hpp"

#include <string>

namespace game {

void o_countdown::onCreate() {
    depth = kDepth;
}

void o_countdown::onUserEvent(int n) {
    if (n != 0) return;
    showTimerValue = 0;
    initialValueShown = 0;
    alarm[kShowValue] = world().roomSpeed();
}

void o_countdown::onAlarm(int n) {
    switch (n) {
    case kShowValue:
        initialValueShown = 1;
        showTimerValue = 1;
        alarm[kTick] = 1;
        break;
    case kTick:
        --timerValue;
        // Zero gets its own turn on screen: from 3 the ticks give 2, 1, 0 and then -1, and only -1
        // leads to kEnd.
        if (timerValue < 0) {
            showTimerValue = 0; // 0 has had its second: off the screen, and the power-up ends next frame
            alarm[kEnd] = 1;
        } else {
            alarm[kShowValue] = world().roomSpeed();
        }
        break;
    case kEnd:
        runVars(g()).inQM = 0;
        runVars(g()).QM_effect = kNoPowerUp;
        destroy();
        break;
    default:
        break;
    }
}

// The number in the large game font, white and left-aligned like the play's other texts.
void o_countdown::onDraw(engine::Draw& d) {
    // While initialValueShown is 0 the number is drawn whatever showTimerValue says, even before
    // user event 0; afterwards showTimerValue alone decides.
    if (showTimerValue != 1 && initialValueShown != 0) return;
    d.setFont(startUpCommonVars(g()).fontGame);
    d.setColor(engine::colors::white);
    d.setAlpha(1);
    d.setHalign(engine::HAlign::Left);
    d.setValign(engine::VAlign::Top);
    d.text(xPos, yPos, std::to_string(timerValue));
}

void o_countdown::describe(nlohmann::ordered_json& out) const {
    out["timerValue"] = timerValue;
    out["xPos"] = xPos;
    out["yPos"] = yPos;
    out["showTimerValue"] = showTimerValue;
    out["initialValueShown"] = initialValueShown;
}

} // namespace game
