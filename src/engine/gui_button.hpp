#pragma once
// Animated image button: a picture stretched to the control's box and centred in it, an optional
// text over it and an optional filled back, that can pulse (plain or jello) and notifies its
// object type of taps. As a toggle, each tap flips `toggled` before notifying.
#include <string>

#include "engine/font.hpp"
#include "engine/gui_control.hpp"

namespace engine {

class GuiButton : public GuiControl {
    OVRA_OBJECT(GuiButton, GuiControl)
public:
    GuiButton() { animSpeed = 0; }

    // `sprite` (the instance's own) is the picture; `frame` picks its sub-image.
    bool stretch = true; // the picture fills the box; off: drawn at its own size, centred
    std::string text;    // drawn centred over the picture; "" = none
    const Font* font = nullptr;
    Color textColor = colors::white;
    bool fillBack = false; // a filled rectangle of backColor behind the picture
    Color backColor = colors::white;
    bool hoverEffect = true; // grows a little and brightens its back while the pointer is over it
    bool toggle = false;
    bool toggled = false;
    Pulse pulse;

    // Starts or stops the pulse (a stopped button shows at its own size).
    void setAnimating(bool on);
    bool animating() const { return pulse.on; }

    void onStep() override { pulse.step(); }
    void onDraw(Draw& d) override;
    void describe(nlohmann::ordered_json& out) const override;

protected:
    void onTap() override;
};

} // namespace engine
