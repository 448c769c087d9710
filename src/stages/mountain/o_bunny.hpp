#pragma once
// The bunny on Mountain Village's meadow. It stands, scratches, runs or hops, each for a few plays
// of its animation, and keeps to a strip of 150 px right of where it started, turning at either
// end. It always begins by standing or scratching.
#include "stages/scenery/scenery_actor.hpp"

namespace game {

class o_bunny : public SceneryActor {
    OVRA_OBJECT(o_bunny, SceneryActor)
public:
    enum Action : int { kStand = 0, kRun = 1, kJump = 2, kScratch = 3 };
    static constexpr double kRange = 150; // px right of its start
    static constexpr double kAnimSpeed = 0.5;

    void onCreate() override;
    void onStep() override;
    void onAnimationEnd() override;
    void describe(nlohmann::ordered_json& out) const override;

    double startX = 0;
    double maxX = 0;
    double mySpeed = 4; // px a step while running or hopping
    int currAction = kStand;
    int animate = 0;    // 0 = the current action still has to be set up
    int animCycles = 0; // plays left in it

private:
    void setUpAction();
    void move();
};

} // namespace game
