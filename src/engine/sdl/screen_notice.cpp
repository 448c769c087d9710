/*
 * Holds one line of text with its deadline and turns it into a small display list on demand.
 * Showing a line only stores it and marks the list stale; the next overlay call lays it out, and
 * later calls return the same list until the text or the room's size changes.
 */
#include "engine/sdl/screen_notice.hpp"

#include <algorithm>

#include "engine/draw.hpp"

namespace engine::sdl {

namespace {
constexpr double kSize = 14;   // the line's height in room pixels
constexpr double kMargin = 18; // room pixels between the band and the room's bottom edge
constexpr double kPad = 8;
} // namespace

ScreenNotice::ScreenNotice() : font_(Font::drawn(-1, "DejaVu Sans", true, kSize)) {}

void ScreenNotice::show(std::string text, std::uint64_t until) {
    text_ = std::move(text);
    until_ = until;
    stale_ = true;
}

bool ScreenNotice::expire(std::uint64_t now) {
    // The deadline itself counts as over. Once the text is cleared, further calls return false, so
    // one notice is reported as run out once.
    if (text_.empty() || now < until_) return false;
    text_.clear();
    list_.clear();
    return true;
}

const DisplayList& ScreenNotice::overlay(FontMetrics& metrics, int roomW, int roomH) {
    if (text_.empty()) {
        list_.clear();
        return list_;
    }
    if (!stale_ && roomW == listW_ && roomH == listH_) return list_;
    list_.clear();
    DrawState state;
    Draw d(list_, state, metrics);
    d.setFont(font_.get());
    // In a room 480 wide the band stops at 464, 8 pixels from each side; the text is still passed
    // on whole.
    const double w = std::min(d.textWidth(text_) + 2 * kPad, roomW - 2.0 * kPad);
    const double h = d.textHeight(text_) + kPad;
    const double x = (roomW - w) / 2, y = roomH - kMargin - h;
    d.setColor(colors::black);
    d.setAlpha(0.7);
    d.roundRect(x, y, x + w, y + h, 6, false);
    d.setAlpha(1);
    d.setColor(colors::white);
    d.setHalign(HAlign::Center);
    d.setValign(VAlign::Middle);
    d.text(roomW / 2.0, y + h / 2, text_);
    listW_ = roomW, listH_ = roomH;
    stale_ = false;
    return list_;
}

} // namespace engine::sdl
