#pragma once
// The help's demonstration balloon: it never plays. Beside the pointing hand it shows the control
// over and over: a short wait, the hand appears and the balloon sinks 80 px, a short wait, the
// hand goes and the balloon climbs back to where it started.
#include "startup/game.hpp"

namespace game {

class o_BalloonHelp : public GameObject {
    OVRA_OBJECT(o_BalloonHelp, GameObject)
public:
    void onCreate() override;
    void onStep() override;
    void onAlarm(int n) override;
    void describe(nlohmann::ordered_json& out) const override;

    double startY = 0;   // the line it climbs back to
    double goDownY = 80; // how far it sinks below that line

    static constexpr int kSinkTimer = 0;  // alarm 0: the hand shows, the balloon sinks
    static constexpr int kClimbTimer = 1; // alarm 1: the hand goes, the balloon climbs
};

} // namespace game
