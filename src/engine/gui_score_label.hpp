#pragma once
// Score label: shows a number that counts toward a target. Every frame the shown value moves
// toward the target by `step` and snaps onto it once less than one step away; it is shown
// rounded to a whole number, padded on the left with spaces to at least `minWidth` characters,
// centred in the control's box. It pulses while the shown value is changing and rests at its
// own size otherwise.
#include <string>

#include "engine/font.hpp"
#include "engine/gui_control.hpp"

namespace engine {

class GuiScoreLabel : public GuiControl {
    OVRA_OBJECT(GuiScoreLabel, GuiControl)
public:
    const Font* font = nullptr;
    Color textColor = colors::white;
    double step = 1; // counting speed, per frame
    int minWidth = 4;
    Pulse pulse; // `on` is managed by the label: it pulses only while counting

    void setTarget(double v) { target_ = v; }
    // Shows `v` at once, with no counting.
    void setValue(double v) { shown_ = target_ = v; }
    double target() const { return target_; }
    double shown() const { return shown_; }
    bool counting() const { return shown_ != target_; }
    // The pulse used while counting: its strength (fraction of the size) and its frames per pulse.
    void setPulse(double amount, double periodFrames) { pulse.amount = amount, pulse.period = periodFrames; }

    // The shown value as drawn: "   7" for 7 at a width of 4.
    std::string text() const;
    static std::string format(double value, int minWidth);

    void onStep() override;
    void onDraw(Draw& d) override;
    void describe(nlohmann::ordered_json& out) const override;

private:
    double target_ = 0, shown_ = 0;
};

} // namespace engine
