#pragma once
// How an image button looks while it is pressed: a touch that went down on it and is still down
// over it draws it a little smaller and shaded, so the player sees the tap land. A tap too quick to
// be seen held (its press and release in one step) keeps that look for a few frames all the same.
// Only the drawing changes: the button's scale, bounding box and state stay as they are.
#include "engine/draw.hpp"
#include "engine/instance.hpp"

namespace game {

class PressLook {
public:
    static constexpr double kScale = 0.9;
    static constexpr engine::Color kShade{214, 214, 214};
    static constexpr int kTapFrames = 4; // how long a quick tap shows

    // A touch went down on the button.
    void pressed() { onIt_ = true, tapFrames_ = kTapFrames; }
    // Once a frame, before input: a press that has ended is forgotten, a quick tap's look runs out.
    void step(const engine::Instance& button);
    bool down(const engine::Instance& button) const;
    // Draws the button's own sprite as it stands, pressed or not.
    void draw(engine::Draw& d, const engine::Instance& button) const;

private:
    bool onIt_ = false; // the touch that is down went down on the button
    int tapFrames_ = 0;
};

} // namespace game
