#pragma once
// The Arena's crowd and fighters: they play their animation in bursts of a few plays, then rest
// for some seconds and start a new burst at a livelier pace. Each type gives its own pattern.
#include "stages/scenery/scenery_actor.hpp"

namespace game {

struct BurstPattern {
    double speedFrom, speedTo; // the first burst's pace, frames a step
    int playsFrom, playsTo;    // plays in a burst
    int restFrom, restTo;      // the rest after a burst, seconds
    double againFrom, againTo; // the pace of every later burst
};

class PlayBursts : public SceneryActor {
    OVRA_OBJECT(PlayBursts, SceneryActor)
public:
    static constexpr int kRestEnd = 0; // alarm 0

    void onCreate() override;
    void onAnimationEnd() override;
    void onAlarm(int n) override;
    void describe(nlohmann::ordered_json& out) const override;

    int playsLeft = 0; // plays left in this burst

protected:
    PlayBursts(const BurstPattern& pattern, const char* spriteName) : pattern_(pattern), image_(spriteName) {}
    // Told at every end of a play that leaves the burst going (for the gladiators' dust).
    virtual void playEnded() {}
    // Told when a new burst starts.
    virtual void burstStarted() {}

private:
    const BurstPattern& pattern_;
    const char* image_;
};

} // namespace game
