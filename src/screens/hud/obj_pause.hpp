#pragma once
// The pause button of the game room. A touch on it pauses the game (the screen freezes under a
// blurred picture of itself, "PAUSED" fades in, the back-to-menu button shows) or resumes it. A
// system suspension (the app sent to the background, the window losing focus) pauses too. The
// game cannot be paused once the balloon has crashed or the level is completed.
#include "screens/buttons/press_look.hpp"
#include "screens/focus/focusable.hpp"
#include "startup/game.hpp"

namespace game {

class obj_pause : public GameObject, public Focusable {
    OVRA_OBJECT(obj_pause, GameObject)
public:
    static constexpr int kPause = 0;             // user event: pause
    static constexpr int kResume = 1;            // user event: resume
    static constexpr int kPauseLetter = 'P';     // the P key, beside the Pause key
    static constexpr double kMargin = 36;        // its centre's distance from the top and right edges
    static constexpr double kDepth = -1000100;   // over the score display
    static constexpr double kIdleAlpha = 0.6;    // its opacity during play
    static constexpr double kBlurAmount = 0.25;  // share of the strongest blur
    static constexpr double kStrongestBlur = 32; // pixels
    static constexpr engine::Color kOverlay{20, 15, 35};
    static constexpr double kOverlayAlpha = 0.5;

    void onCreate() override;
    void onBeginStep() override;
    void onSystemSuspended() override;
    void onTouchPressed(double px, double py) override;
    // P and the Pause key (a pad's Start) work as a touch on it; while paused the back key
    // (Escape) resumes, as it closes what is open first elsewhere.
    void onKeyPressed(int key) override;
    void onUserEvent(int n) override;
    void onRoomEnd() override;
    void onDraw(engine::Draw& d) override;
    void describe(nlohmann::ordered_json& out) const override;

    bool paused() const;

    // The paused screen's keyboard stop: resume (the back-to-menu button is the other).
    bool canFocus() const override { return visible && paused(); }
    engine::Rect focusBox() const override { return bbox(); }
    void pressFocused() override { onTouchPressed(x, y); }
    int focusRank() const override { return 2; }
    // Whether the sounds paused with the game were never resumed (music off at the resume).
    bool soundsHeld() const { return soundsHeld_; }
    // Stops every sound, the paused ones included, and leaves the sound system unpaused: for
    // leaving the room while paused, so nothing paused is carried into the next room.
    void dropPausedSounds();

private:
    PressLook look_;
    void pauseGame();
    void resumeGame();

    bool soundsHeld_ = false;
};

} // namespace game
