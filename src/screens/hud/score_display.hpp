#pragma once
// The score display of the game room: a score label in the score-digit font at the top of the
// screen. It takes its look from the start-up's score-display settings when it is created;
// showScore and the coins change its counting step and its pulse during the run.
#include "engine/gui_score_label.hpp"

namespace game {

class Game;

class o_scoreDisplay : public engine::GuiScoreLabel {
    OVRA_OBJECT(o_scoreDisplay, engine::GuiScoreLabel)
public:
    // The box the score is centred in (top-left corner at the instance's position).
    static constexpr double kWidth = 160;
    static constexpr double kHeight = 50;
    static constexpr double kDepth = -1000000; // in front of the play and its floating texts

    void onCreate() override;
    Game& game() const;
};

} // namespace game
