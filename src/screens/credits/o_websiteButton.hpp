#pragma once
// The credits' "gotoWebsite" button: a pill with a globe that tells the credits controller to open
// the maker's website.
#include "engine/gui_button.hpp"
#include "screens/focus/focusable.hpp"
#include "startup/game.hpp"

namespace game {

class o_websiteButton : public engine::GuiButton, public Focusable {
    OVRA_OBJECT(o_websiteButton, engine::GuiButton)
public:
    static constexpr double kWidth = 220, kHeight = 56;

    void onCreate() override;

    bool canFocus() const override { return visible && enabled; }
    engine::Rect focusBox() const override { return box(); }
    void pressFocused() override { notify(); }
};

} // namespace game
