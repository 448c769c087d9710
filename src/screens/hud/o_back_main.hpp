#pragma once
// The back-to-menu button of the game room. It shows while the game is paused and for the rest of
// a run once the balloon has crashed or the level is completed; a touch released on it while it
// shows goes to the title. On Android the back key does the same after a crash (on a desktop,
// Escape or Backspace). The keyboard reaches it while it shows.
#include "screens/buttons/press_look.hpp"
#include "screens/focus/focusable.hpp"
#include "startup/game.hpp"

namespace game {

class o_back_main : public GameObject, public Focusable {
    OVRA_OBJECT(o_back_main, GameObject)
public:
    static constexpr double kBottomGap = 56;   // its centre's distance from the bottom edge
    static constexpr double kDepth = -1000200; // over the pause button and "PAUSED"

    void onCreate() override;
    void onBeginStep() override;
    void onTouchPressed(double px, double py) override;
    void onTouchReleased(double px, double py) override;
    void onDraw(engine::Draw& d) override;
    void onKeyPressed(int key) override;

    bool canFocus() const override { return visible && sprite; }
    engine::Rect focusBox() const override { return bbox(); }
    void pressFocused() override { onTouchReleased(x, y); }

private:
    PressLook look_;
};

} // namespace game
