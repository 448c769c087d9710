#pragma once
// The back button of the screens reached from the title: a touch released on it goes to the title
// at once, with no sound and no transition.
#include "screens/focus/focusable.hpp"
#include "startup/game.hpp"

namespace game {

class o_back : public GameObject, public Focusable {
    OVRA_OBJECT(o_back, GameObject)
public:
    static constexpr double kDepth = -50;

    void onCreate() override;
    void onTouchReleased(double px, double py) override;

    bool canFocus() const override { return visible && sprite; }
    engine::Rect focusBox() const override { return bbox(); }
    void pressFocused() override { onTouchReleased(x, y); }
    int focusRank() const override { return 0; }
};

} // namespace game
