#pragma once
// The weather controller: stands in the game room (before the run controller, which removes it
// outside Ancient City and Mountain Village). The balloon reads `rainOn` and `snowOn`: while
// either is set it climbs more slowly and dives faster. The spells themselves are drawn by the
// weather checks that alarm 0 starts; those come with the weather of the two levels, so for now
// both flags stay 0 unless something sets them.
#include "startup/game.hpp"

namespace game {

class o_ctr_weather : public GameObject {
    OVRA_OBJECT(o_ctr_weather, GameObject)
public:
    void onCreate() override;
    void onAlarm(int n) override;
    void describe(nlohmann::ordered_json& out) const override;

    int rainOn = 0;
    int snowOn = 0;
};

} // namespace game
