#pragma once
// A two-line text shown in front of everything for a given number of frames ("Saved!", "Extra
// Life!", the power-up announcements). Once its time has run out it stops drawing and raises
// `textShown`; it stays in the room, invisible, until its owner removes it.
#include <string>

#include "startup/game.hpp"

namespace game {

class o_floating_text : public GameObject {
    OVRA_OBJECT(o_floating_text, GameObject)
public:
    static constexpr double kDepth = -999999;
    static constexpr double kLineGap = 30; // the second line sits this far below the first

    void onCreate() override;
    void onUserEvent(int n) override; // 0: start showing for timeShown frames
    void onAlarm(int n) override;     // 0: the time has run out
    void onDraw(engine::Draw& d) override;
    void describe(nlohmann::ordered_json& out) const override;

    std::string text1;
    std::string text2;
    double xPos = 0, yPos = 0; // where the first line is drawn
    int timeShown = 0;         // frames
    int showText = 0;          // 1 while drawn
    int textShown = 0;         // 1 once the time has run out
};

} // namespace game
