#pragma once
// The purchase window's Yes button: the purchase is made.
#include "screens/focus/focusable.hpp"
#include "startup/game.hpp"

namespace game {

class o_confirm : public GameObject, public Focusable {
    OVRA_OBJECT(o_confirm, GameObject)
public:
    void onCreate() override;
    void onTouchReleased(double px, double py) override;

    bool canFocus() const override { return visible; }
    engine::Rect focusBox() const override { return bbox(); }
    void pressFocused() override { onTouchReleased(x, y); }
    bool inWindow() const override { return true; }
};

} // namespace game
