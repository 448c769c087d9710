#pragma once
// The banner of an achievement just earned: a small card near the top of the screen, under the
// score (over a run's end panel: above its heading), with the badge, "Achievement earned!" and
// the achievement's name (and a count of others earned with it), for 2.5 s. It waits while a
// panel drops in through its place. It slides in from the side and back out gently; with reduced
// flashing it only fades in and out. It is drawn over the frame by the game itself, not by an
// instance, so a run's state and its replays are the same with or without it.
#include "engine/draw.hpp"

namespace game {

class Game;

constexpr double kBannerTop = 78;      // in a run: under the score and the coin counter, far from the middle
constexpr double kBannerPanelTop = 40; // over an end panel: above its heading
constexpr double kBannerHeight = 54;

// Where the banner's top is: over a run's end panel it goes above the panel's heading.
double achievementBannerTop(bool overEndPanel);
// Whether a panel whose top (an end panel's heading) is at `panelTop` is (still) where the
// banner would show, and the banner has to wait.
bool achievementBannerBlocked(double panelTop, bool endPanel);

void drawAchievementBanner(Game& game, engine::Draw& d);

} // namespace game
