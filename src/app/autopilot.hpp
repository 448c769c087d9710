#pragma once
// The autopilot: plays in the player's place for the headless runner (--autoplay), for demos and
// for long scenario tests. It taps the title's start button, then holds and releases as a decent
// player would, reading the live state: it looks ahead at the openings of the coming columns and
// at the birds, rockets and insects on their way, and picks each frame the hold pattern whose
// predicted flight keeps clear of them. It flies the closing wave of each level the same way (the
// fading pieces no longer count; the remove-birds coins are worth a detour), presses next level
// on the level completed panel and restart on the game over panel, and answers a continue offer
// with the coins when the wallet holds the price (declining otherwise). So one session plays from
// the title through every level into endless mode.
//
// It holds with the Down key, so it never touches a button by accident.
#include <functional>

#include "engine/input.hpp"
#include "engine/instance.hpp"

namespace game {
class Game;
}

namespace app {

// How the autopilot weighs its plans: with the processor's widest vectors it has a build for, or
// always with the plain build (for comparing the two: they choose alike to the bit).
enum class Weighing { Widest, Plain };

class Pilot {
public:
    explicit Pilot(Weighing weighing = Weighing::Widest) : weighing_(weighing) {}
    // Adds this frame's input (touches and keys) for the game's current state.
    void operator()(game::Game& game, engine::FrameInput& input);

private:
    void onTitle(game::Game& game, engine::FrameInput& input);
    void inRun(game::Game& game, engine::FrameInput& input);
    void onPanel(game::Game& game, engine::FrameInput& input);
    void onContinueOffer(game::Game& game, engine::FrameInput& input);
    void setHold(game::Game& game, engine::FrameInput& input, bool hold);
    // A tap at (x, y): pressed this frame, released in the next.
    void tap(engine::FrameInput& input, double x, double y);
    // A tap on the centre of a button's box.
    void tap(engine::FrameInput& input, const engine::Instance& button);
    // True once `screen` (a panel or window, by id) has been up for `frames` frames.
    bool settled(engine::InstanceId screen, long frames);

    // Frames to let a panel or the continue window drop in before a tap.
    static constexpr long kPanelWait = 45;

    Weighing weighing_;
    long frame_ = 0;
    long waitUntil_ = 0; // no taps before this frame (the screen needs time to react)
    bool releasePending_ = false;
    double tapX_ = 0, tapY_ = 0;
    engine::InstanceId screen_ = 0; // the panel or window last looked at
    long screenSince_ = 0;          // the frame it was first seen
};

// The autopilot as the headless runner takes it.
std::function<void(game::Game&, engine::FrameInput&)> makeAutopilot(Weighing weighing = Weighing::Widest);

} // namespace app
