#pragma once
// The title's demonstration balloon: it rests a moment just under the still balloon, sinks while
// the demonstration hand holds the screen, and rises back when the hand lets go, again and again.
#include "startup/game.hpp"

namespace game {

class o_bw_start : public GameObject {
    OVRA_OBJECT(o_bw_start, GameObject)
public:
    static constexpr int kSinkTimer = 0;    // alarm 0: the hand holds, the balloon sinks
    static constexpr int kRiseTimer = 1;    // alarm 1: the hand lets go, the balloon rises
    static constexpr int kFirstRest = 15;   // frames before the first sink
    static constexpr int kRest = 20;        // frames of rest at the top of each cycle
    static constexpr int kSinkFrames = 25;  // frames of sinking
    static constexpr double kSinkSpeed = 3; // px a frame, downward
    static constexpr double kRiseSpeed = 5; // px a frame, upward
    static constexpr double kDepth = 0;

    void onCreate() override;
    void onStep() override;
    void onAlarm(int n) override;
};

} // namespace game
