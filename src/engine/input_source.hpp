#pragma once
// Where a backend's input comes from: the platform's events (a window's mouse, fingers and keys;
// a script's frames) turned into the game's FrameInput.
#include "engine/input.hpp"

namespace engine {

class InputSource {
public:
    virtual ~InputSource() = default;
    // Appends to `out`, in the order they happened, the events that arrived since the last call
    // (touches in room pixels of a roomW × roomH room). Never blocks. Returns false when the
    // player asked to leave (closed the window); the events before that are appended all the same.
    virtual bool poll(FrameInput& out, int roomW, int roomH) = 0;
};

// A platform with nothing to press.
class NoInput final : public InputSource {
public:
    bool poll(FrameInput&, int, int) override { return true; }
};

} // namespace engine
