#pragma once
// A planet of Outer Space's sky, turning slowly. The planets stand in the game room from its start,
// unseen; in Outer Space the level preparation shows each with one of the two planet images, and at
// game over they stop turning.
#include "startup/game.hpp"

namespace game {

class o_planet_rotating : public GameObject {
    OVRA_OBJECT(o_planet_rotating, GameObject)
public:
    static constexpr double kAnimSpeed = 0.05; // a turn takes the image's frames / 0.05 steps
    static constexpr double kDepth = 20000;    // behind every piece of scenery, over the star field

    void onCreate() override;
};

// Makes every planet visible with one of the two planet images, even odds for each.
void showPlanets(Game& game);
// Stops every planet's turning (game over in Outer Space).
void stopPlanets(Game& game);

} // namespace game
