#pragma once
// The title controller: the opening of the title screen (the window's size, the title music, the
// coin counter, the demonstration's start, the per-visit resets, the ads on Android, a fresh shop
// record), the shop hint 20 frames later, the high score in the top-right corner and the back
// key. A tap on the title logo makes it pulse again for a while.
#include "engine/gui_control.hpp"
#include "startup/game.hpp"

namespace game {

class o_ctr_start : public GameObject, public engine::GuiListener {
    OVRA_OBJECT(o_ctr_start, GameObject)
public:
    static constexpr int kShopHintTimer = 2; // alarm 2: the shop hint
    static constexpr int kShopHintDelay = 20;
    static constexpr double kShopHintSpeed = 0.05; // animation frames per game frame
    static constexpr double kHighTextY = 25;

    void onCreate() override;
    void onAlarm(int n) override;
    void onKeyPressed(int key) override;
    void onUserEvent(int n) override;
    void onDraw(engine::Draw& d) override;
};

// The ad service's publisher key (a build setting).
constexpr const char* kAdPublisherKey = "ovra-balloon-ads";

} // namespace game
