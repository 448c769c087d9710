#pragma once
// The banner of an achievement just earned: a small card near the top of the screen, under the
// score, with the badge, "Achievement earned!" and the achievement's name, for 2.5 s. It slides
// down and back up gently; with reduced flashing it only fades in and out. It is drawn over the
// frame by the game itself, not by an instance, so a run's state and its replays are the same
// with or without it.
#include "engine/draw.hpp"

namespace game {

class Game;

void drawAchievementBanner(Game& game, engine::Draw& d);

} // namespace game
