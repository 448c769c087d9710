#pragma once
// The title's start button. Its picture plays its animation twice, rests three seconds and plays
// again. A touch released on it clicks and, three frames later, starts a run of the selected
// level. Placed in the game room it only reacts once the run is over. The keyboard starts on it.
#include "screens/buttons/press_look.hpp"
#include "screens/focus/focusable.hpp"
#include "startup/game.hpp"

namespace game {

class o_start_btn : public GameObject, public Focusable {
    OVRA_OBJECT(o_start_btn, GameObject)
public:
    static constexpr double kAnimSpeed = 0.3; // animation frames per game frame
    static constexpr int kLoopsBeforeRest = 2;
    static constexpr int kRestTimer = 0;  // alarm 0: the animation resumes after its rest
    static constexpr int kStartTimer = 1; // alarm 1: the run starts
    static constexpr int kStartDelay = 3; // frames from the click to the game room

    void onCreate() override;
    void onBeginStep() override;
    void onAlarm(int n) override;
    void onTouchPressed(double px, double py) override;
    void onTouchReleased(double px, double py) override;
    void onDraw(engine::Draw& d) override;
    void onAnimationEnd() override;
    void describe(nlohmann::ordered_json& out) const override;

    bool canFocus() const override;
    engine::Rect focusBox() const override { return bbox(); }
    void pressFocused() override { onTouchReleased(x, y); }
    int focusRank() const override { return 2; }

    int numAnimations = 0; // animation loops completed since the last rest

private:
    PressLook look_;
};

} // namespace game
