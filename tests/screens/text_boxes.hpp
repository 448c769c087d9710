#pragma once
// Where the texts of a drawn frame lie: one box per text command, as wide and tall as its line
// at its scale, so a test can tell whether two texts (or a text and a button) meet.
#include <string>
#include <vector>

#include "engine/display_list.hpp"
#include "engine/text_layout.hpp"

namespace testing_support {

struct TextBox {
    std::string text;
    engine::Rect box;
    double alpha = 1;
};

inline std::vector<TextBox> textBoxes(const engine::DisplayList& list, const engine::TextMeasure& m) {
    std::vector<TextBox> out;
    for (const auto& c : list.cmds) {
        if (c.kind != engine::DrawKind::Text) continue;
        const double left = c.x + c.ox * c.xscale, top = c.y + c.oy * c.yscale;
        const double w = m.lineWidth(c.font, c.text) * c.xscale, h = m.lineHeight(c.font) * c.yscale;
        out.push_back({std::string(c.text), {left, top, left + w, top + h}, c.alpha});
    }
    return out;
}

} // namespace testing_support
