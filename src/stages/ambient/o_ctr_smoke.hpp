#pragma once
// Desert Town's chimney smoke: now and then a wisp rises from the town. Stands in the game room
// from its start; the level preparation keeps it only in Desert Town with effects on.
#include "startup/game.hpp"

namespace game {

class o_ctr_smoke : public GameObject {
    OVRA_OBJECT(o_ctr_smoke, GameObject)
public:
    static constexpr int kPuff = 0; // alarm 0: 50 frames in, then every 200 or 300

    void onCreate() override;
    void onAlarm(int n) override;
};

} // namespace game
