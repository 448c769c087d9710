#pragma once
// A short line shown over the game for a few seconds (the screenshot key's "Screenshot saved"):
// drawn by the window over each picture, outside the game's own frames, so the game and its
// recordings never see it.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/display_list.hpp"
#include "engine/font.hpp"

namespace engine::sdl {

class ScreenNotice {
public:
    ScreenNotice();

    // Shows `text` until the time `until` (any clock, the same as handed to the calls below).
    void show(std::string text, std::uint64_t until);
    bool showing() const { return !text_.empty(); }
    std::uint64_t until() const { return until_; }
    // Whether the notice ran out at `now`: it is then gone, and the window must be drawn again.
    bool expire(std::uint64_t now);
    // The notice as drawn over a room of roomW × roomH: a dark band near the bottom with the line
    // in it. Empty while there is none.
    const DisplayList& overlay(FontMetrics& metrics, int roomW, int roomH);

private:
    std::unique_ptr<Font> font_;
    std::string text_;
    std::uint64_t until_ = 0;
    DisplayList list_;
    int listW_ = 0, listH_ = 0; // the room the overlay was made for
    bool stale_ = true;
};

} // namespace engine::sdl
