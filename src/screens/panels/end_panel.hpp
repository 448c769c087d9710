#pragma once
// What the game over and the level completed panels share: the panel picture with its rows
// (the score, the best or high score, the coins) drawn relative to the panel's top-left
// reference point, so everything follows the panel as it drops in, and the drop-in itself.
#include <string>

#include "engine/draw.hpp"
#include "engine/font.hpp"
#include "engine/instance.hpp"

namespace game {

class Game;

namespace end_panel {

constexpr double kDepth = -500000; // in front of the play; its buttons and stars one layer nearer
constexpr double kButtonRow = 350; // the buttons' centre below the reference point
constexpr double kCentreX = 115;   // the board's and the button row's centre, right of the reference point
constexpr double kDropSeconds = 1.25;

struct Rows {
    int score = 0;
    int secondLabel = 41; // text id: "BEST", or "HIGH" in endless mode
    int second = 0;
    int coins = 0;
};

// The width of a number as text in the small game font at scale 1.
double numberWidth(Game& game, int value);

// The title centred over the panel in `titleFont` at 1.2, then the panel picture and the rows, all
// white. Leaves the alignment at left and top and the colour as it was.
void draw(engine::Draw& d, Game& game, double x, double y, int titleText, const engine::Font* titleFont,
          const Rows& rows);

// The drop-in: the panel's y from `from` to `to` over 1.25 seconds, starting at once.
void dropIn(engine::Instance& panel, double from, double to);

} // namespace end_panel
} // namespace game
