#pragma once
// A bird (a ufo in Outer Space): flies left across the room; touching the balloon costs a life
// like a column does. The first bird of a run tells a new player "Don't touch me!" in a speech
// box for two seconds. Its creator gives it its image (and may change its speeds).
#include <string>

#include "engine/geometry.hpp"
#include "startup/game.hpp"

namespace game {

class o_bird : public GameObject {
    OVRA_OBJECT(o_bird, GameObject)
public:
    static constexpr double kAnimSpeed = 0.5;
    static constexpr int kSpeechTimer = 0;  // alarm 0: the speech box closes
    static constexpr int kSpeechScore = 20; // players with a higher best score know the birds

    o_bird();
    void onCreate() override;
    void onAlarm(int n) override;
    void onCollision(engine::Instance& other) override;
    void onOutsideRoom() override;
    void onDraw(engine::Draw& d) override;
    void describe(nlohmann::ordered_json& out) const override;

    // The speech box.
    std::string text;       // "Don't touch me!"
    double popup_width = 0; // 0.3 of the room's width
    double popup_padding = 2;
    int font = 0; // the standard text font
    engine::Color font_color = engine::colors::black;
    engine::Color bak_color = engine::colors::white;
    int draw_below = 0;
    int highlight = 0; // 1 while the box shows
};

} // namespace game
