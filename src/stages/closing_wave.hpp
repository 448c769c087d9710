#pragma once
// What the stages may ask of the level's closing wave. The wave itself is part of the run
// (run/extra/o_ctr_extraStage), which answers this; the scenery only asks.
namespace game {

class Game;

// 1 when an extra-stage controller exists and its closing wave runs, else 0.
bool inExtraLevel(Game& game);

} // namespace game
