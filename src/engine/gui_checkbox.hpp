#pragma once
// Checkbox: a square box as tall as the control, ticked or not, with its label to the right.
// A tap flips `checked` and then notifies the control's object type, which can read the new
// state from the sender.
#include <string>

#include "engine/font.hpp"
#include "engine/gui_control.hpp"

namespace engine {

class GuiCheckbox : public GuiControl {
    OVRA_OBJECT(GuiCheckbox, GuiControl)
public:
    bool checked = false;
    std::string label;
    const Font* font = nullptr;
    Color textColor = colors::white;
    Color boxColor = colors::white;
    Color tickColor = colors::white;

    void onDraw(Draw& d) override;
    void describe(nlohmann::ordered_json& out) const override;

protected:
    void onTap() override;
};

} // namespace engine
