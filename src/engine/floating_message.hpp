#pragma once
// Floating message: a text that starts at a point, moves at a speed in a direction (optionally
// pulled by gravity), and fades by 0.01 of full opacity every frame: fully opaque in the frame
// it is made, gone after 100 frames. It is also removed once it lies wholly outside the room.
// The text is centred on its position; "#" breaks lines. An outline is drawn as copies of the
// text in the outline colour, offset by the thickness all around; the fill of an outlined text
// stays at full strength for the first half of the fade and then fades twice as fast, so it keeps
// its colour over the piled-up outline and goes in the same frame.
#include <string>

#include "engine/font.hpp"
#include "engine/geometry.hpp"
#include "engine/instance.hpp"
#include "engine/type_info.hpp"

namespace engine {

class World;

class FloatingMessage : public Instance {
    OVRA_OBJECT(FloatingMessage, Instance)
public:
    struct Options {
        const Font* font = nullptr;
        Color color = colors::white;
        double speed = 0;
        double direction = 90; // degrees, 90 = up
        bool outline = false;
        Color outlineColor = colors::black;
        double outlineThickness = 1;
        double gravity = 0; // pixels per frame²
        double gravityDirection = 270;
        double depth = -100000; // in front of the play

        // The game's announcement: rising straight up at `speed`, outlined 2 px in black, slowed
        // by `gravity` (0: at an even speed).
        static Options risingOutlined(const Font* font, Color color, double speed, double gravity = 0) {
            Options o;
            o.font = font;
            o.color = color;
            o.speed = speed;
            o.outline = true;
            o.outlineThickness = 2;
            o.gravity = gravity;
            return o;
        }
    };
    static constexpr double kFadePerFrame = 0.01;

    static FloatingMessage& show(World& world, double x, double y, std::string text, const Options& options);

    std::string text;
    Options options;

    void onStep() override;
    void onDraw(Draw& d) override;
    void describe(nlohmann::ordered_json& out) const override;

private:
    int age_ = 0; // frames since it was made; the opacity is counted from it, free of rounding drift
};

} // namespace engine
