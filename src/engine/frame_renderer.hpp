#pragma once
// Drawing a frame's display list onto the backend's output: a window, an offscreen picture.
#include <string>

#include "engine/display_list.hpp"

namespace engine {

class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    // Draws one complete frame: the room (roomW × roomH room pixels) fitted into the output with
    // its aspect kept, and shows it where the output is a screen. `stepFraction` is the moment
    // shown, from the logic step before the frame's (0) to the frame's own (1, the frame exactly as
    // it was drawn; see atMoment). Reads the list only during the call. Sprites come from the
    // backend's atlas (Backend::atlas). False with a reason when the frame could not be drawn; the
    // next call starts afresh.
    virtual bool draw(const DisplayList& frame, int roomW, int roomH, double stepFraction,
                      std::string& error) = 0;
};

} // namespace engine
