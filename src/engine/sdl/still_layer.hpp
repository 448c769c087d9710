#pragma once
// The pieces of a screen that stand still over its background (a menu's buttons, the score's
// label), found from frame to frame so that they can be drawn once into the background's
// room-sized picture (see Renderer::prepareBackdrop) instead of blended again every frame.
//
// A command is still once it has been drawn the same, standing still, for `kSteadyFrames`
// frames in a row. The picture holds a set of still commands; a frame may use it when it draws
// every one of them again, the same, and nothing it draws before one of them comes within a
// pixel of it: then drawing those first, into the picture, and the rest after gives the same
// pixels as drawing the frame in its order. A frame that changes one of them (a button pressed)
// gives the picture up. A picture is made over the plain background, so once made it is kept
// while it holds, even if more commands come to stand still.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/display_list.hpp"

namespace engine::sdl {

class StillLayer {
public:
    // Frames a command must be drawn the same before it goes into the picture, and that the
    // number of such commands must stay the same before a picture is made of them.
    static constexpr int kSteadyFrames = 30;

    struct Box {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0; // output pixels
        // A corner lies on a row of pixel centres, where a picture and the window break the tie
        // of an edge on that row apart: such a piece is never drawn into the picture.
        bool onRow = false;
    };
    enum class Choice {
        Keep,    // draw the picture as it is, without the commands marked held
        Make,    // make a picture of the marked commands over the plain background
        GiveUp,  // the picture no longer holds: draw the plain background and everything
        Nothing, // no picture, none to make yet
    };

    // Reads a frame's commands after its background (`cmds[first ..]`) and their boxes on the
    // output, and marks in `held` (one flag per command from `first`) what the picture holds
    // (Keep) or is to hold (Make). `composed`: the background's picture holds commands already
    // (else it is the plain background, over which a picture can be made).
    Choice frame(const DisplayList& list, std::size_t first, const std::vector<Box>& boxes, bool composed,
                 std::vector<char>& held);
    // The picture was made of the commands last marked for it (after Make).
    void made();
    // The picture is gone (a new background, a new window size): it holds nothing.
    void forget() {
        held_.clear();
        stableFor_ = 0;
    }

private:
    // A command as drawn, its text kept (a list's texts live only as long as the list).
    struct Kept {
        DrawCmd cmd;
        std::string text;
        int frames = 1; // drawn the same in this many frames in a row
    };
    static bool same(const DrawCmd& c, const Kept& k);
    static bool still(const DrawCmd& c);
    static bool near(const Box& a, const Box& b);

    std::vector<Kept> last_;     // the last frame's commands, with how long each stood still
    std::vector<Kept> held_;     // what the picture holds, in drawing order
    std::vector<Kept> proposed_; // what Make asked for
    std::size_t lastCount_ = 0;  // commands that could go into a picture, in the last frame
    int stableFor_ = 0;          // frames that number has stayed the same
};

} // namespace engine::sdl
