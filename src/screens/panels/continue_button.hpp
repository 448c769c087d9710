#pragma once
// What the continue window's three buttons share: a picture, and a touch released over the
// visible button passes its answer to the window (which takes only the first answer). The
// keyboard reaches them while the window waits for its answer.
#include "screens/focus/focusable.hpp"
#include "startup/game.hpp"

namespace game {

class o_continue;

class ContinueButton : public GameObject, public Focusable {
    OVRA_OBJECT(ContinueButton, GameObject)
public:
    void onTouchReleased(double px, double py) override;

    bool canFocus() const override;
    engine::Rect focusBox() const override { return bbox(); }
    void pressFocused() override { onTouchReleased(x, y); }
    bool inWindow() const override { return true; }

protected:
    void show(const char* spriteName);
    virtual void answer(o_continue& window) = 0;
};

} // namespace game
