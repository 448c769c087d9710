#pragma once
// An answer of the leave-the-game window: Yes ends the game, No closes the window. The keyboard
// starts on No.
#include "screens/focus/focusable.hpp"
#include "startup/game.hpp"

namespace game {

class o_quitAnswer : public GameObject, public Focusable {
    OVRA_OBJECT(o_quitAnswer, GameObject)
public:
    void onCreate() override;
    void onTouchReleased(double px, double py) override;
    void setAnswer(bool yes);

    bool canFocus() const override { return visible; }
    engine::Rect focusBox() const override { return bbox(); }
    void pressFocused() override { onTouchReleased(x, y); }
    bool inWindow() const override { return true; }
    int focusRank() const override { return leaves ? 1 : 2; }

    bool leaves = false;
};

} // namespace game
