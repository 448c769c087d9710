#pragma once
// The speech-bubble control: an image button that, once tapped, highlights and shows its text in
// a speech box; a touch anywhere else takes the highlight away. Its text starts empty, and with
// no text there is no box, only the bubble picture.
#include <string>

#include "screens/buttons/o_button.hpp"

namespace game {

class o_speechBubble : public o_button {
    OVRA_OBJECT(o_speechBubble, o_button)
public:
    void onCreate() override;
    void onUserEvent(int n) override;
    void onGlobalTouchPressed(double px, double py) override;
    void onDraw(engine::Draw& d) override;
    void describe(nlohmann::ordered_json& out) const override;
    // A bird's warning in the play, not a menu control: the keyboard passes it by.
    bool canFocus() const override { return false; }

    double popup_width = 0; // two thirds of the room's width, set at creation
    double popup_padding = 10;
    std::string text;
    int draw_below = 0;
    int font = 4; // the speech-bubble font
    engine::Color font_color = engine::colors::white;
    engine::Color bak_color{128, 0, 0}; // maroon
    int highlight = 0;
    double start_depth = 0; // its layer at creation
};

} // namespace game
