#pragma once
// A text drawn as a link: blue, red while the pointer is over it. Its box is the text's size
// placed at (x, y) by the two alignments. Released over, it reports the click and is not drawn in
// that frame. The colour and alignment stay set for whatever is drawn next.
#include <string_view>

#include "engine/draw.hpp"
#include "engine/geometry.hpp"

namespace game {

constexpr engine::Color kLinkColor{0, 0, 255};
constexpr engine::Color kLinkHoverColor{255, 0, 0};

// The link's box for a text w × h at (x, y).
engine::Rect linkBox(double x, double y, double w, double h, engine::HAlign halign, engine::VAlign valign);

// `pointerX`, `pointerY`: where the pointer is; `releasedNow`: the button came up in this frame.
// True when the link was clicked in this frame.
bool draw_url(engine::Draw& d, std::string_view text, double x, double y, engine::HAlign halign,
              engine::VAlign valign, double pointerX, double pointerY, bool releasedNow);

} // namespace game
