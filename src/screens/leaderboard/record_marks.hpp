#pragma once
// The small marks of the leaderboard's rows: the latest run's highlight, a coin, a row of stars
// and the assist pill (the game speed the run was flown at). Drawn from shapes, so the board
// needs no page of the run's sprites.
#include "engine/draw.hpp"

namespace game {

void drawLatestMark(engine::Draw& d, double x1, double y1, double x2, double y2);
void drawCoinMark(engine::Draw& d, double x, double y);
// Three star places centred on y from x, `stars` of them filled.
void drawStars(engine::Draw& d, double x, double y, int stars);
// A small pill holding "70%", its left edge at x.
void drawAssistMark(engine::Draw& d, double x, double y, int speed);
// A five-pointed star of outer radius r.
void drawStar(engine::Draw& d, double x, double y, double r, bool outline);

} // namespace game
