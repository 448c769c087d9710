#pragma once
// An actor that takes its time: once in each play it stops on a chosen frame for three to six
// seconds, and after each play it rests for ten to twenty seconds before the next, which pauses
// on a frame from 55 to 65. Ancient City's man and Mountain Village's goat.
#include "stages/scenery/scenery_actor.hpp"

namespace game {

class PausingPlayer : public SceneryActor {
    OVRA_OBJECT(PausingPlayer, SceneryActor)
public:
    static constexpr int kPauseEnd = 0; // alarm 0: the mid-play pause is over
    static constexpr int kRestEnd = 1;  // alarm 1: the rest after a play is over

    void onStep() override;
    void onAlarm(int n) override;
    void onAnimationEnd() override;
    void describe(nlohmann::ordered_json& out) const override;

    int pauseFrame = 0;     // the frame this play stops on
    int pausedThisPlay = 0; // 1 once this play has had its pause

protected:
    // Whether the image now shown stops mid-play.
    virtual bool pausesMidPlay() const { return true; }
    // The pace after the mid-play pause.
    virtual double resumeSpeed() = 0;
    // After the rest: the next play's image and pace (the pause frame is drawn here).
    virtual void nextPlay() = 0;
};

} // namespace game
