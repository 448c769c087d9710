#pragma once
// When the window shows a picture and when its loop sleeps. Logic runs on the fixed-step clock at
// the room's speed whatever the display does. With smooth motion (the default) a picture is shown
// at every display frame, each instance drawn where it stood at that moment between its last two
// steps; with smooth motion off, one picture is shown per logic step and the loop sleeps in
// between. Either way a picture that would look like the one on the screen is not shown again.
//
// Times are counter ticks handed in by the caller: nothing here reads a clock, so tests and
// benchmarks drive it with simulated displays.
#include <cstdint>

#include "engine/sdl/fixed_step.hpp"

namespace app {

class FramePacer {
public:
    FramePacer(int rate, std::uint64_t ticksPerSecond);

    void setSmoothMotion(bool on) { smooth_ = on; }
    bool smoothMotion() const { return smooth_; }
    // Whether presenting waits for the display's vertical blank, and the display's rate (paces the
    // smooth pictures where presenting does not wait).
    void setDisplay(bool vsync, int displayHz);
    bool vsync() const { return vsync_; }
    void setRate(int rate) { clock_.setRate(rate); }

    // The start of a turn at `now`: the logic steps due (the first call starts the clock).
    int stepsDue(std::uint64_t now) {
        lastTurn_ = now;
        return clock_.advance(now);
    }
    // Where the picture drawn now stands between the step before the last and the last one: the
    // part of a step that has passed since the last step fell due, 0 to 1; 1 without smooth motion.
    double stepFraction() const;
    // Whether to present in this turn. `changed`: a step since the last picture drew something else
    // (or the window must be drawn again); `moves`: the frame has motion in it.
    bool shouldPresent(bool changed, bool moves) const;
    // After presenting at `now` (the moment the present returned).
    void presented(std::uint64_t now);
    // How long the loop may sleep after a turn at `now`; 0 when the next present waits for the
    // display anyway. `moves` as above.
    std::uint64_t sleepTicks(std::uint64_t now, bool moves) const;
    // The loop slept: the presents around it say nothing of the display's vertical blank.
    void slept() { backToBack_ = 0; }

private:
    engine::sdl::FixedStep clock_;
    std::uint64_t tps_;
    bool smooth_ = true;
    bool vsync_ = true;
    std::uint64_t frameTicks_; // one display frame
    bool shownAny_ = false;
    double shownFraction_ = -1; // of the picture on the screen
    std::uint64_t lastPresent_ = 0;
    std::uint64_t lastTurn_ = 0; // the time handed to stepsDue
    // Presents in a row without a sleep between them, and when the run began: a display without a
    // vertical blank returns at once from each, and then the loop paces the pictures itself.
    int backToBack_ = 0;
    std::uint64_t runStart_ = 0;
};

} // namespace app
