#pragma once
// The game speed of the settings screen (assist): "Game speed" and four choices, 100 %, 90 %,
// 80 % and 70 %, the chosen one lit. A tap on a choice picks it; Left and Right pick the next
// while it has the keyboard's focus. A run then takes fewer logic steps a second (every rule
// keeps its frame counts) and the leaderboard marks the runs flown so.
#include "screens/focus/focusable.hpp"
#include "startup/game.hpp"

namespace game {

class o_speedChoice : public GameObject, public Focusable {
    OVRA_OBJECT(o_speedChoice, GameObject)
public:
    static constexpr double kChoiceWidth = 66, kChoiceGap = 12, kHeight = 32;

    void onCreate() override { visible = true; }
    void onGlobalTouchReleased(double px, double py) override;
    void onDraw(engine::Draw& d) override;
    void describe(nlohmann::ordered_json& out) const override;

    bool canFocus() const override { return visible; }
    engine::Rect focusBox() const override { return box(); }
    void pressFocused() override { step(1); }
    bool focusKey(int key) override;

    engine::Rect box() const;
    // The choice at (px, py), -1 for none.
    int choiceAt(double px, double py) const;
    int speed() const;

private:
    void pick(int index);
    void step(int by);
};

} // namespace game
