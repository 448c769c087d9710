#include "stages/weather/o_ctr_weather.hpp"

namespace game {

void o_ctr_weather::onCreate() {
    visible = false;
    rainOn = 0;
    snowOn = 0;
}

// Alarm 0: the first weather check, armed by the level preparation 100 frames into the run.
// The checks that draw rain and snow spells belong to the weather of Ancient City and Mountain
// Village and start here once they exist.
void o_ctr_weather::onAlarm(int /*n*/) {}

void o_ctr_weather::describe(nlohmann::ordered_json& out) const {
    out["rainOn"] = rainOn;
    out["snowOn"] = snowOn;
}

} // namespace game
