#include "run/weather/o_ctr_weather.hpp"

#include <algorithm>
#include <cmath>

#include "engine/draw.hpp"
#include "engine/particles.hpp"
#include "stages/mountain/o_rainbow.hpp"
#include "stages/scenery/o_cloud.hpp"
#include "startup/levels/level_profile.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_common_vars.hpp"
#include "startup/state/start_up_vars.hpp"

namespace game {

namespace {
constexpr const char* kRainSound = "snd_rain";
constexpr double kRainGain = 0.6; // a bed under the music and the effects
constexpr engine::Color kSilver{192, 192, 192};
constexpr engine::Color kCyan{0, 255, 255};
// The sky darkens a little under rain and less under snow, so pale drops and flakes stand out on
// every background; it comes and goes over two seconds.
constexpr engine::Color kShadeColour{52, 64, 88};
constexpr double kRainShade = 0.3, kSnowShade = 0.2; // opacity at full shade
constexpr double kShadeStep = kRainShade / 60;

// Fades step by 0.05: kept on a grid of a millionth so 16 steps from 0.2 reach 1 exactly.
double onGrid(double a) {
    return std::round(std::clamp(a, 0.0, 1.0) * 1e6) / 1e6;
}
} // namespace

void o_ctr_weather::onCreate() {
    depth = kDepth;
    visible = true; // draws the sky's shade
}

// --- Every frame: the spell and the rainbow ----------------------------------------------------------

void o_ctr_weather::onStep() {
    spell();
    if (levelProfile(startUpVars(g()).lastBackground).weather == Weather::RainAndSnow) rainbowTrigger();
    const double target = rainOn ? kRainShade : snowOn ? kSnowShade : 0.0;
    shade = target > shade ? std::min(target, shade + kShadeStep) : std::max(target, shade - kShadeStep);
    const double gloom = shade / kRainShade;
    game().forEach<o_cloud>([gloom](o_cloud& c) { c.gloom = gloom; });
}

// Runs after game over too: while the count stands still a spell goes on behind the game-over
// panel, sound and all.
void o_ctr_weather::spell() {
    const RunVars& s = runVars(g());
    if (rainOn == 1) {
        if (s.obstPassed - obstStart <= cObstEffect) {
            rain();
        } else {
            rainOn = 0;
            world().audio().stopSound(kRainSound);
        }
    } else if (snowOn == 1) {
        if (s.obstPassed - obstStart <= cObstEffect) {
            snow();
        } else {
            snowOn = 0;
        }
    }
    // The flags may have been cleared by the end of the run or the continue offer: the sound of
    // the rain goes with the rain.
    if (rainOn == 0 && world().audio().isPlaying(kRainSound)) world().audio().stopSound(kRainSound);
}

void o_ctr_weather::rain() {
    engine::Random& r = world().fxRandom();
    const engine::Color colour = r.pick({engine::colors::white, engine::colors::white, kCyan, kSilver});
    engine::createEffect(world(), engine::EffectKind::Rain, 20, world().roomHeight() / 5.0,
                         engine::EffectSize::Small, colour, engine::EffectLayer::Below);
    if (startUpCommonVars(g()).soundEffectsOn && !world().audio().isPlaying(kRainSound)) {
        const engine::SoundHandle h = world().audio().play(kRainSound, 0, true);
        world().audio().setGain(h, kRainGain);
    }
}

void o_ctr_weather::snow() {
    engine::Random& r = world().fxRandom();
    const engine::Color colour =
        r.pick({engine::colors::white, engine::colors::white, kCyan, kSilver, kSilver});
    engine::createEffect(world(), engine::EffectKind::Snow, 20, world().roomHeight() / 5.0,
                         engine::EffectSize::Small, colour, engine::EffectLayer::Below);
}

// Mountain Village: at 15, 30, 45 ... passed obstacles, two times in three, unless the last
// rainbow is still out. The draw is made every frame the count stands there.
void o_ctr_weather::rainbowTrigger() {
    const int passed = runVars(g()).obstPassed;
    if (rainbowOn != 0 || passed < rainbowScoreInt || passed % rainbowScoreInt != 0) return;
    if (world().fxRandom().chance(2.0 / 3.0)) activateRainbow();
}

void o_ctr_weather::activateRainbow() {
    rainbowOn = 1;
    if (o_rainbow* rb = rainbow()) rb->visible = true;
    alarm[kRainbowFadeIn] = 100;
}

// --- Timers ---------------------------------------------------------------------------------------

void o_ctr_weather::onAlarm(int n) {
    switch (n) {
    case kWeatherDraw:
        weatherDraw();
        break;
    case kRainbowFadeIn:
        rainbowFadeIn();
        break;
    case kRainbowFadeOut:
        rainbowFadeOut();
        break;
    default:
        break;
    }
}

// Before the first spell the weather is drawn every 50 frames from 10 passed obstacles on: with the
// regular odds while the count is at 0 or 1 past a multiple of 10, with the fallback odds
// otherwise. After it only the regular draws remain. Game over ends the draws.
void o_ctr_weather::weatherDraw() {
    const RunVars& s = runVars(g());
    if (s.isGameOver) return;
    if (rainOn || snowOn) {
        alarm[kWeatherDraw] = 100;
        return;
    }
    engine::Random& r = world().random();
    const Weather weather = levelProfile(startUpVars(g()).lastBackground).weather;
    const bool rainAndSnow = weather == Weather::RainAndSnow;
    const bool showers = weather == Weather::Showers;
    if (s.obstPassed >= firstObst && s.obstPassed % cColumnsBetween < 2) {
        if (showers && r.integer(1, 3) == 1) startSpell(false);
        if (rainAndSnow) {
            const int roll = r.integer(1, 4); // snow 1/2, rain 1/4, nothing 1/4
            if (roll <= 2) startSpell(true);
            if (roll == 3) startSpell(false);
        }
    } else if (hadEffect == 0 && s.obstPassed >= latestObst) {
        if (showers && r.chance(0.5)) startSpell(false);
        if (rainAndSnow) {
            const int roll = r.integer(1, 3); // snow, rain or nothing
            if (roll == 1) startSpell(true);
            if (roll == 2) startSpell(false);
        }
    }
    alarm[kWeatherDraw] = 50;
}

void o_ctr_weather::startSpell(bool snowing) {
    hadEffect = 1;
    (snowing ? snowOn : rainOn) = 1;
    obstStart = runVars(g()).obstPassed + 1;
}

void o_ctr_weather::rainbowFadeIn() {
    o_rainbow* rb = rainbow();
    if (!rb) return;
    if (runVars(g()).isGameOver) {
        rb->visible = false;
        return;
    }
    if (rb->alpha < rainbowMaxAlpha) {
        rb->alpha = onGrid(rb->alpha + rainbowAlphaMinus);
        alarm[kRainbowFadeIn] = rainbowAlarmInterval;
    } else {
        alarm[kRainbowFadeOut] = 200; // it holds at full opacity
    }
}

// Faded out, it stays "visible" at opacity 0 until it is called again.
void o_ctr_weather::rainbowFadeOut() {
    o_rainbow* rb = rainbow();
    if (!rb) return;
    if (runVars(g()).isGameOver) {
        rb->visible = false;
        return;
    }
    if (rb->alpha > 0) {
        rb->alpha = onGrid(rb->alpha - rainbowAlphaMinus);
        alarm[kRainbowFadeOut] = rainbowAlarmInterval;
    } else {
        rainbowOn = 0;
    }
}

o_rainbow* o_ctr_weather::rainbow() {
    return game().first<o_rainbow>();
}

// --- Drawing --------------------------------------------------------------------------------------

void o_ctr_weather::onDraw(engine::Draw& d) {
    if (shade <= 0) return;
    const engine::DrawStateGuard keep(d, engine::DrawStateGuard::kColorAlpha);
    d.setColor(kShadeColour);
    d.setAlpha(shade);
    d.rect(0, 0, world().roomWidth(), world().roomHeight(), false);
}

void o_ctr_weather::describe(nlohmann::ordered_json& out) const {
    out["firstObst"] = firstObst;
    out["latestObst"] = latestObst;
    out["cColumnsBetween"] = cColumnsBetween;
    out["cObstEffect"] = cObstEffect;
    out["hadEffect"] = hadEffect;
    out["obstStart"] = obstStart;
    out["rainOn"] = rainOn;
    out["snowOn"] = snowOn;
    out["rainbowScoreInt"] = rainbowScoreInt;
    out["rainbowOn"] = rainbowOn;
    out["rainbowMaxAlpha"] = rainbowMaxAlpha;
    out["rainbowAlphaMinus"] = rainbowAlphaMinus;
    out["rainbowAlarmInterval"] = rainbowAlarmInterval;
}

} // namespace game
