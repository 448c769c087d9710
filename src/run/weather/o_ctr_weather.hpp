#pragma once
// The weather of Ancient City and Mountain Village. It stands in the game room (before the run
// controller, which removes it in the other levels and while effects are off, and otherwise starts
// its draws 100 frames into the run). From 10 passed obstacles on, spells of rain (both levels) or
// snow (Mountain Village) set in and last for 5 obstacles beyond the one after their start; while
// one lasts the balloon is heavier: it climbs more slowly and dives faster (it reads `rainOn` and
// `snowOn`). In Mountain Village it also brings out the rainbow at every 15 obstacles, most times.
//
// Whether a spell comes decides how the balloon flies, so those draws use the logic generator;
// the rainbow and the look of the rain use the cosmetic one.
#include "startup/game.hpp"

namespace game {

class o_rainbow;

class o_ctr_weather : public GameObject {
    OVRA_OBJECT(o_ctr_weather, GameObject)
public:
    static constexpr int kWeatherDraw = 0;    // armed by the level preparation, then every 50 or 100
    static constexpr int kRainbowFadeIn = 1;  // 100 frames after the rainbow is called, then every 10
    static constexpr int kRainbowFadeOut = 2; // 200 frames after full opacity, then every 10
    static constexpr double kDepth = 3e11;    // its sky shade: over the background, under everything

    void onCreate() override;
    void onStep() override;
    void onAlarm(int n) override;
    void onDraw(engine::Draw& d) override;
    void describe(nlohmann::ordered_json& out) const override;

    // Calls the rainbow: shown now, fading in 100 frames later.
    void activateRainbow();

    int firstObst = 10;       // regular draws from this many passed obstacles
    int latestObst = 10;      // the fallback draw from this many, until the first spell
    int cColumnsBetween = 10; // regular draws while the count is at 0 or 1 past a multiple of this
    int cObstEffect = 5;      // a spell lasts while the count is at most its start + 1 + this
    int hadEffect = 0;        // 1 once a spell has started in this run
    int obstStart = 0;        // obstPassed + 1 at the start of the running spell
    int rainOn = 0;
    int snowOn = 0;
    int rainbowScoreInt = 15; // the rainbow comes at multiples of this count
    int rainbowOn = 0;        // 1 from the rainbow's call until it has faded out
    double rainbowMaxAlpha = 1;
    double rainbowAlphaMinus = 0.05; // opacity step of its fades
    int rainbowAlarmInterval = 10;   // frames between two steps

    double shade = 0; // opacity of the sky's shade under rain or snow (drawing only)

private:
    void weatherDraw();
    void startSpell(bool snow);
    void spell();
    void rain();
    void snow();
    void rainbowTrigger();
    void rainbowFadeIn();
    void rainbowFadeOut();
    o_rainbow* rainbow();
};

} // namespace game
