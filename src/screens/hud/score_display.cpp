/*
 * Sets up the score label at creation by translating the start-up's settings into the engine's own
 * types. After that the counting and pulsing are the base label's work.
 */
#include "screens/hud/score_display.hpp"

#include "startup/game.hpp"
#include "startup/gui_settings.hpp"
#include "startup/state/start_up_common_vars.hpp"

namespace game {

namespace {

// Anything other than Jello falls back to Plain, as pulseEase falls back to Linear, so a new
// setting value needs its own case here.
engine::Pulse::Form pulseForm(PulseForm f) {
    return f == PulseForm::Jello ? engine::Pulse::Form::Jello : engine::Pulse::Form::Plain;
}

engine::Ease pulseEase(PulseEasing e) {
    return e == PulseEasing::CubicInOut ? engine::Ease::CubicInOut : engine::Ease::Linear;
}

} // namespace

Game& o_scoreDisplay::game() const {
    // The cast is unchecked: the display may only be created in a world that is a Game.
    return static_cast<Game&>(world());
}

// The room's creation code: every setting of the display comes from the start-up's data.
void o_scoreDisplay::onCreate() {
    const ScoreDisplaySettings s = scoreDisplaySettings(startUpCommonVars(game().state()));
    name = "scoreDisplay";
    width = kWidth;
    height = kHeight;
    depth = kDepth;
    font = s.font;
    textColor = s.textColor;
    step = s.countStep;
    minWidth = s.minWidth;
    pulse.form = pulseForm(s.pulse.form);
    pulse.phaseEase = pulseEase(s.pulse.easing);
    setPulse(s.pulse.amplitude, s.pulse.periodFrames);
    setValue(s.startValue);
}

} // namespace game
