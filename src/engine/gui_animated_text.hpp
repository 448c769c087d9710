#pragma once
// Animated text label: a text centred in the control's box that can pop in (grow from nothing
// with a slight overshoot), pulse its size between two scales and swing its opacity between two
// values, each at a fixed amount per frame, going back and forth. With `alternateWords` every
// second word pulses in the opposite phase (one grows while its neighbours shrink).
//
// The size swing starts at 1 going up; the opacity swing starts at its top going down.
#include <string>

#include "engine/font.hpp"
#include "engine/gui_control.hpp"

namespace engine {

class GuiAnimatedText : public GuiControl {
    OVRA_OBJECT(GuiAnimatedText, GuiControl)
public:
    std::string text;
    const Font* font = nullptr;
    Color textColor = colors::white;

    bool animated = true; // off: the text rests where its swings are and no longer changes
    double scaleMin = 1, scaleMax = 1, scaleSpeed = 0; // per frame; 0 = no size swing
    double alphaMin = 1, alphaMax = 1, alphaSpeed = 0; // per frame; 0 = no opacity swing
    bool alternateWords = false;
    double popInFrames = 0; // 0 = appears at once

    // Sets both swings in one call.
    void setSwings(double sMin, double sMax, double sSpeed, double aMin, double aMax, double aSpeed);

    // The size of word `i` (0 = first) and the opacity of the text now.
    double wordScale(int i) const;
    double textAlpha() const;

    void onStep() override;
    void onDraw(Draw& d) override;
    void describe(nlohmann::ordered_json& out) const override;

private:
    void begin(); // takes the swings' starting points
    double scale_ = 1, scaleDir_ = 1;
    double swingAlpha_ = 1, alphaDir_ = -1;
    double age_ = 0;
    bool started_ = false;
};

} // namespace engine
