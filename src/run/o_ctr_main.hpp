#pragma once
// The run controller. Its creation starts a run: the run's state is reset, the selected level is
// prepared (background, music, stage, effects that belong to it) and the passage list is made.
// It then watches the run: the progress display, the endless-mode message, a pending continue,
// the end of invincibility, the game-over sequence, and the developer aids.
#include "startup/game.hpp"

namespace game {

class o_ctr_main : public GameObject {
    OVRA_OBJECT(o_ctr_main, GameObject)
public:
    void onCreate() override;
    void onRoomStart() override;
    void onAlarm(int n) override;
    void onKeyPressed(int key) override;
    void onKeyHeld(int key) override;
    void onDraw(engine::Draw& d) override;
    void onDrawEnd(engine::Draw& d) override;
    void onOutsideRoom() override;
    void onRoomEnd() override;
    void onGameEnd() override;
    void describe(nlohmann::ordered_json& out) const override;

    // Prepares level n (1 to 5) for the run; called by the creation only.
    void prepareLevel(int n);

    int gameOverCalled = 0; // the game-over sequence has run in this run

    static constexpr int kInvincibilityEnd = 5; // armed by liveSaved: three seconds of invincibility
    static constexpr int kEndlessMessage = 6;   // 2 frames into the run
    static constexpr int kContinueDecision = 7; // armed by the continue window 5 frames after the answer

private:
    void showEndlessMessage();
    void decideContinue();
    void drawDeveloperOverlays(engine::Draw& d);
};

// The progress percentage: obstacles passed against the level's goal, rounded, at most 100.
int levelProgressPercent(int obstPassed, int obstForLevel);

} // namespace game
