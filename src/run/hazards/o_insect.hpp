#pragma once
// An insect (a blue flame in Outer Space): punishes flying too low, or in Mountain Village too
// high. Touching it ends the run at once, whatever lives or invincibility the balloon has. An
// ordinary insect snaps to the height of a balloon flying below y = 500, every 5 frames.
#include "startup/game.hpp"

namespace game {

class o_insect : public GameObject {
    OVRA_OBJECT(o_insect, GameObject)
public:
    static constexpr int kFollowTimer = 0; // alarm 0, every 5 frames: follow the balloon's height
    static constexpr int kFollowPeriod = 5;
    static constexpr double kLowZone = 500; // a balloon below this y is followed

    o_insect();
    void onCreate() override;
    void onAlarm(int n) override;
    void onStep() override;
    void onCollision(engine::Instance& other) override;
    void onOutsideRoom() override;
    void describe(nlohmann::ordered_json& out) const override;

    int blueFlame = 0; // 1 in Outer Space: it never follows the balloon

private:
    void leave();
};

} // namespace game
