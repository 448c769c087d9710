#pragma once
// Text label: a text placed in the control's box by its alignment (left, centre or right; top,
// middle or bottom), in a font and colour, with an optional filled back. A label of no width
// (or height) anchors its text at x (or y) itself. Taps notify like any control.
#include <string>

#include "engine/font.hpp"
#include "engine/gui_control.hpp"

namespace engine {

class GuiLabel : public GuiControl {
    OVRA_OBJECT(GuiLabel, GuiControl)
public:
    std::string text;
    const Font* font = nullptr;
    Color textColor = colors::white;
    HAlign halign = HAlign::Left;
    VAlign valign = VAlign::Top;
    bool fillBack = false;
    Color backColor = colors::black;
    double wrapWidth = -1; // wrap lines to this width; < 0: only "#" breaks lines

    // Where the text is anchored for its alignment.
    double anchorX() const;
    double anchorY() const;

    void onDraw(Draw& d) override;
    void describe(nlohmann::ordered_json& out) const override;
};

} // namespace engine
