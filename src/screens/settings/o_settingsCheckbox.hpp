#pragma once
// A switch of the settings screen: a checkbox control drawn with the menu's own box and tick,
// its label beside it in outlined white. A tap (or Enter or Space on it) flips it and tells the
// settings controller, which reads its name and state.
#include "engine/gui_checkbox.hpp"
#include "screens/focus/focusable.hpp"
#include "startup/game.hpp"

namespace game {

// What a settings checkbox switches. The controller reads this, never the control's name (which
// the state dump shows).
enum class SettingsSwitch { None, Fullscreen, ReducedFlashing, SmoothMotion, OffEffects, Ghost };

class o_settingsCheckbox : public engine::GuiCheckbox, public Focusable {
    OVRA_OBJECT(o_settingsCheckbox, engine::GuiCheckbox)
public:
    static constexpr double kBoxSize = 36;
    static constexpr double kWidth = 360; // the box and its label take taps

    void onCreate() override;
    void onDraw(engine::Draw& d) override;

    bool canFocus() const override { return visible && enabled; }
    // The ring goes round the box and its label, as wide as the sliders and the game speed of the
    // same column (inside the panel): their centres line up, so Up and Down go through the
    // switches in reading order.
    static constexpr double kFocusWidth = 300;
    engine::Rect focusBox() const override { return {x, y, x + kFocusWidth, y + kBoxSize}; }
    void pressFocused() override { onTap(); }

    SettingsSwitch switches = SettingsSwitch::None;
};

} // namespace game
