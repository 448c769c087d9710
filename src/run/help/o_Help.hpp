#pragma once
// The first-run help of the game room. In Desert Town, when a new player lets the balloon rise
// to the top without holding (or crashes in the very first run before passing a column), play
// holds still for five seconds while a demonstration balloon and a pointing hand show the
// control; then the level starts again. A crash during the help leaves the demonstration on
// screen and the crashed run as it is. The help goes away for good once two columns are passed
// or the player's high score is above 3.
#include "startup/game.hpp"

namespace game {

class o_Help : public GameObject {
    OVRA_OBJECT(o_Help, GameObject)
public:
    static constexpr int kShow = 0;        // user event: show the help
    static constexpr int kEndTimer = 1;    // alarm 1: the end of the help
    static constexpr double kTopLine = 80; // a balloon above this y has risen without being held

    o_Help() { visible = false; }
    void onCreate() override;
    void onStep() override;
    void onUserEvent(int n) override;
    void onAlarm(int n) override;
    void onDestroy() override;
    void describe(nlohmann::ordered_json& out) const override;

    int balloonCreated = 0;            // the demonstration has been shown in this run
    engine::InstanceId objBalloon = 0; // the demonstration balloon, none = 0
    engine::InstanceId objHand = 0;    // the pointing hand

private:
    void showHelp();
    void endHelp();
    void removeDemonstration();
};

} // namespace game
