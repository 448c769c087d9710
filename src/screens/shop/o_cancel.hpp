#pragma once
// The purchase window's No button: the window closes, nothing is bought.
#include "screens/focus/focusable.hpp"
#include "startup/game.hpp"

namespace game {

class o_cancel : public GameObject, public Focusable {
    OVRA_OBJECT(o_cancel, GameObject)
public:
    void onCreate() override;
    void onTouchReleased(double px, double py) override;

    bool canFocus() const override { return visible; }
    engine::Rect focusBox() const override { return bbox(); }
    void pressFocused() override { onTouchReleased(x, y); }
    bool inWindow() const override { return true; }
};

} // namespace game
