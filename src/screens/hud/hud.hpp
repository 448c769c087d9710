#pragma once
// The in-run HUD's shared operations: the score and its display, and the speech box that birds
// and the speech-bubble control draw.
#include <string_view>

#include "engine/draw.hpp"
#include "engine/geometry.hpp"
#include "engine/instance.hpp"

namespace game {

class Game;

// Adds `points` (positive or negative) to the run's score and lets the score display count to the
// new value: one per frame for a single point, 0.2 per frame for anything else (a coin's 5 points
// take 25 frames, a 2-point column 10).
void showScore(Game& game, double points);

// The score display pulses with `strength` (a fraction of its size), one pulse per `frames`
// frames, while it counts. The setting stays until the next call.
void scoreDisplayPulse(Game& game, double strength, int frames);

// Draws a speech box for `anchor` in the current font and colour: the text wrapped to `width`
// inside a frame in the current colour around a fill of `back`, with a pointer toward the
// anchor. The box opens above the anchor unless that would cross the room's top edge or
// `forceBelow` is set, and shifts left to stay inside the room's right edge.
// True when nothing was drawn (no anchor or no text).
bool draw_messagebox(engine::Draw& d, Game& game, std::string_view text, double width, double padding,
                     const engine::Instance* anchor, engine::Color back, bool forceBelow);

} // namespace game
