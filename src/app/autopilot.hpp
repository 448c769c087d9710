#pragma once
// The autopilot: plays in the player's place for the headless runner (--autoplay), for demos and
// for long scenario tests. It taps the title's start button, then holds and releases as a decent
// player would, reading the live state: it looks ahead at the openings of the coming columns and
// at the birds, rockets and insects on their way, and picks each frame the hold pattern whose
// predicted flight keeps clear of them. After a crash it goes back to the title and starts again.
//
// It holds with the Down key, so it never touches a button by accident.
#include <functional>

#include "engine/input.hpp"

namespace game {
class Game;
}

namespace app {

class Pilot {
public:
    // Adds this frame's input (touches and keys) for the game's current state.
    void operator()(game::Game& game, engine::FrameInput& input);

private:
    void onTitle(game::Game& game, engine::FrameInput& input);
    void inRun(game::Game& game, engine::FrameInput& input);
    void setHold(game::Game& game, engine::FrameInput& input, bool hold);
    // A tap on the centre of the instance: pressed this frame, released in the next.
    void tap(engine::FrameInput& input, double x, double y);

    long frame_ = 0;
    long waitUntil_ = 0; // no taps before this frame (the screen needs time to react)
    bool releasePending_ = false;
    double tapX_ = 0, tapY_ = 0;
};

// The autopilot as the headless runner takes it.
std::function<void(game::Game&, engine::FrameInput&)> makeAutopilot();

} // namespace app
