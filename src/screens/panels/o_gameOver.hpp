#pragma once
// The game over panel: drops in from above once the run has crashed, shows the run's score, the
// level's best (the game-wide high score in endless mode) and the coins taken, and carries the
// restart, levels and shop buttons and, unless the last level has been completed since the title
// screen, the next level button (greyed when the next level is locked or there is none). Its
// values are fixed when it is made; a new best for the level is saved at once.
#include "startup/game.hpp"

namespace game {

class o_gameOver : public GameObject {
    OVRA_OBJECT(o_gameOver, GameObject)
public:
    static constexpr int kShopHint = 2; // alarm 2: one second after the panel is made

    void onCreate() override;
    void onAlarm(int n) override;
    void onDraw(engine::Draw& d) override;
    void describe(nlohmann::ordered_json& out) const override;

    int lvlScore = 0; // the run's score
    int lvlBest = 0;  // the level's best, this run included
    int lvlHigh = 0;  // the high score, this run included
    int lvlCoins = 0; // coins collected in the run
    double lvlScoreWidth = 0, lvlBestWidth = 0, lvlHighWidth = 0;
    int nextLevelAvailable = 0; // a next level exists and is unlocked
    engine::InstanceId btnRestart = 0, btnLevels = 0, btnShop = 0;
    engine::InstanceId btnNextLevel = 0; // 0 while the last level has been completed since the title
};

} // namespace game
