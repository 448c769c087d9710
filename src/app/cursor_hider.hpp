#pragma once
// The mouse pointer during a run: it goes after a second without the mouse moving (or pressing),
// so it never sits over the balloon; it is always there on the menus.
#include <cstdint>

#include "engine/input.hpp"

namespace app {

class CursorHider {
public:
    // `input`: the events gathered since the last call; `inRun`: whether a run is being played;
    // `now` in ticks of `ticksPerSecond`. Returns whether the pointer is to be shown.
    bool update(const engine::FrameInput& input, std::size_t from, bool inRun, std::uint64_t now,
                std::uint64_t ticksPerSecond);

private:
    std::uint64_t lastMotion_ = 0;
    bool seen_ = false;
};

} // namespace app
