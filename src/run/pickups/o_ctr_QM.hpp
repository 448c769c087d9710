#pragma once
// The power-up controller. A question-mark coin's pickup wakes it (user event 0); five frames
// later it draws a power-up from the level's list, never the same one twice in a row, announces
// it beside the place the coin was taken, and starts the 10-second countdown that ends it. While
// the countdown shows its number, the power-up's badge stands to its left.
#include <span>
#include <string>

#include "startup/game.hpp"
#include "startup/levels/level_profile.hpp"

namespace game {

class o_ctr_QM : public GameObject {
    OVRA_OBJECT(o_ctr_QM, GameObject)
public:
    static constexpr int kChoiceDelay = 5; // frames from the pickup to the power-up
    static constexpr int kSeconds = 10;    // every power-up lasts this many countdown seconds
    static constexpr int kChoiceTimer = 0; // alarm 0: the power-up is chosen

    void onCreate() override;
    void onUserEvent(int n) override; // 0: a question-mark coin was taken
    void onAlarm(int n) override;
    void onStep() override;
    void onDraw(engine::Draw& d) override;
    void describe(nlohmann::ordered_json& out) const override;

    engine::InstanceId objText = 0; // the announcement (an o_floating_text), none = 0
    int lastQMEffect = 0;           // the previous power-up of this run

private:
    void choosePowerUp();
};

// The power-ups (QM_effect values) a level draws from, each entry equally likely, as its profile
// lists them: Mountain Village 3, 5, 5, 6, 1; every other level 1, 5, 3, 3, 4, 5, 6, 6.
std::span<const int> powerUpChoices(int level);

// The two lines that announce a power-up in a level.
struct PowerUpLines {
    std::string first, second;
};
PowerUpLines powerUpLines(int effect, int level, int lang);
PowerUpLines powerUpLines(int effect, const LevelProfile& level, int lang);

// The frame of spr_powerUps that shows a power-up in a level: its badge beside the countdown.
int powerUpIcon(int effect, int level);

// Ends a running power-up at once, and one that was just taken but not yet chosen: QM_effect and
// inQM back to 0, the countdown removed. For the continue offer and the start of the closing wave.
void endPowerUp(Game& game);

} // namespace game
