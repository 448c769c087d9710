#pragma once
// A timeline as a headless backend's input: each poll is the next frame's events.
#include "app/timeline.hpp"
#include "engine/input_source.hpp"

namespace app {

class TimelineInput final : public engine::InputSource {
public:
    explicit TimelineInput(const Timeline& timeline) : timeline_(timeline) {}

    // The events of the next frame (the first poll: frame 1), appended to `out`.
    bool poll(engine::FrameInput& out, int roomW, int roomH) override;

private:
    const Timeline& timeline_;
    long frame_ = 0;
    std::size_t cursor_ = 0;
};

} // namespace app
