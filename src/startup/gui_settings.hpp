#pragma once
// What the rooms' placed GUI controls are set to when their room starts: the title logo in
// rm_start, the credit line in rm_credits and the score display in rm_game. Plain data; each
// room's layout applies it to its control.
#include <string_view>

#include "engine/geometry.hpp"
#include "startup/state/start_up_common_vars.hpp"

namespace game {

enum class PulseForm { Plain, Jello }; // jello: width and height swing in opposite directions
enum class PulseEasing { Linear, CubicInOut };
enum class TextAlign { Left, Center, Right };

struct PulseSettings {
    PulseForm form = PulseForm::Plain;
    double amplitude = 0; // fraction of the control's size
    int periodFrames = 0; // frames per full pulse
    PulseEasing easing = PulseEasing::Linear;
};

// The title logo: an animated image button with no text and no fill, the title sprite stretched
// to the control and centred both ways, pulsing in jello form. A tap goes to user event 0 of the
// title room's chosen object type (the title room names it).
struct TitleLogoSettings {
    std::string_view name = "btnTitle";
    std::string_view text = "";
    bool fillBackground = false;
    std::string_view sprite = "spr_title";
    bool stretch = true;
    TextAlign halign = TextAlign::Center;
    bool centreVertically = true;
    bool hoverEffect = false;
    bool toggle = false;
    engine::Color backColor = engine::colors::white;
    PulseSettings pulse{PulseForm::Jello, 0.1, 40, PulseEasing::CubicInOut};
};

// The title sprite follows the language: the Chinese variant when `lang` is `Chinese`.
inline TitleLogoSettings titleLogoSettings(const StartUpCommonVars& g) {
    TitleLogoSettings s;
    if (g.lang == g.Chinese) s.sprite = "spr_title_cn";
    return s;
}

// The credit line: a left-aligned label without fill, dark grey, in the small print font.
struct CreditLineSettings {
    TextAlign halign = TextAlign::Left;
    bool fillBackground = false;
    engine::Color textColor{64, 64, 64};
    int drawnFont = 1; // small print font
    std::string_view text = "Balloon, character and scenery art by the Ovra Balloon art team";
};

// The score display: a score label in the score-digit font, white, centred both ways, no
// outline, pulsing plainly. It counts its shown value toward a newly set score by `countStep`
// per frame (the in-run HUD changes the step), shows whole numbers at least `minWidth`
// characters wide, padded on the left with spaces, and starts at 0.
struct ScoreDisplaySettings {
    const engine::Font* font = nullptr; // fontScore
    engine::Color textColor = engine::colors::white;
    TextAlign halign = TextAlign::Center;
    bool centreVertically = true;
    bool outline = false;
    PulseSettings pulse{PulseForm::Plain, 0.05, 25, PulseEasing::Linear};
    double countStep = 1;
    int minWidth = 4;
    double startValue = 0;
};

inline ScoreDisplaySettings scoreDisplaySettings(const StartUpCommonVars& g) {
    ScoreDisplaySettings s;
    s.font = g.fontScore;
    return s;
}

} // namespace game
