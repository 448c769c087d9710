#include "engine/gui_score_label.hpp"

#include <cmath>

namespace engine {

std::string GuiScoreLabel::format(double value, int minWidth) {
    std::string s = std::to_string(std::lround(value));
    if (static_cast<int>(s.size()) < minWidth)
        s.insert(0, static_cast<std::size_t>(minWidth) - s.size(), ' ');
    return s;
}

std::string GuiScoreLabel::text() const {
    return format(shown_, minWidth);
}

void GuiScoreLabel::onStep() {
    if (shown_ != target_) {
        const double gap = target_ - shown_;
        // Within a step (allowing for the rounding that repeated fractional steps pick up) the
        // last step lands on the target, so 5 points at 0.2 a frame take exactly 25 frames.
        if (step <= 0 || std::fabs(gap) <= step * (1 + 1e-9))
            shown_ = target_;
        else
            shown_ += gap > 0 ? step : -step;
    }
    if (counting()) {
        pulse.on = true;
        pulse.step();
    } else {
        pulse.stop();
    }
}

void GuiScoreLabel::onDraw(Draw& d) {
    if (!font) return;
    DrawStateGuard guard(d);
    auto [sx, sy] = pulse.scales();
    d.setFont(font);
    d.setColor(textColor);
    d.setAlpha(alpha);
    d.setHalign(HAlign::Center);
    d.setValign(VAlign::Middle);
    d.textTransformed(centreX(), centreY(), text(), sx, sy, 0);
}

void GuiScoreLabel::describe(nlohmann::ordered_json& out) const {
    GuiControl::describe(out);
    out["target"] = target_;
    out["shown"] = shown_;
    out["step"] = step;
}

} // namespace engine
