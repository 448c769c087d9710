#pragma once
// The level completed panel: drops in from above with the stars this run earned, then counts the
// run's coins into the shown score one by one, with the coin sound, and only then enables its
// restart, levels and next level buttons (and the back-to-menu button). The shop button is
// never held back. With c coins the buttons are enabled 2R + 3c frames after the panel is made,
// the shown score ending c × the level's coin points above the run's score.
#include "startup/game.hpp"

namespace game {

class o_LevelCompleted : public GameObject {
    OVRA_OBJECT(o_LevelCompleted, GameObject)
public:
    static constexpr int kCoinCount = 0; // alarm 0: two seconds in, then every 3 frames a coin
    static constexpr int kCoinFrames = 3;

    void onCreate() override;
    void onAlarm(int n) override;
    void onDraw(engine::Draw& d) override;
    void describe(nlohmann::ordered_json& out) const override;

    int buttonsEnabled = 0; // 0 until the coin count has finished
    int lvlScore = 0;       // shown score, growing during the count
    int lvlBest = 0;        // shown best, following the score once it passes it
    int lvlCoins = 0;       // coins still to count
    double lvlScoreWidth = 0, lvlBestWidth = 0;
    int lvlStars = 0; // 0 to 3
    engine::InstanceId btnRestart = 0, btnShop = 0, btnLevels = 0, btnNextLevel = 0;
    engine::InstanceId star1 = 0, star2 = 0, star3 = 0; // 0 = no star there

private:
    void countCoin();
    void enableButtons();
};

} // namespace game
