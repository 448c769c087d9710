#include "run/o_balloon.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/draw.hpp"
#include "engine/particles.hpp"
#include "engine/puff.hpp"
#include "run/continue_offer.hpp"
#include "run/extra/o_ctr_extraStage.hpp"
#include "run/obstacles/passage_list.hpp"
#include "run/pieces/o_column01.hpp"
#include "run/run_outcome.hpp"
#include "run/weather/o_ctr_weather.hpp"
#include "save/preferences.hpp"
#include "screens/hud/hud.hpp"
#include "screens/shop/characters.hpp"
#include "startup/levels/level_profile.hpp"
#include "startup/levels/o_Level.hpp"
#include "startup/power_up.hpp"
#include "startup/records/records_keeper.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_common_vars.hpp"
#include "startup/state/start_up_vars.hpp"
#include "startup/state/title_vars.hpp"

namespace game {

namespace {
constexpr int kReleaseDelay = 3;
constexpr int kFlashPeriod = 5;
// With reduced flashing the balloon blinks half as often (one and a half times a second) and
// only dims instead of nearly vanishing.
constexpr int kGentleFlashPeriod = 10;
constexpr double kFlashAlpha = 0.2, kGentleFlashAlpha = 0.55;
} // namespace

o_balloon::o_balloon() {
    collidesWith<o_column01>();
    depth = -10; // in front of the column pieces
}

void o_balloon::onCreate() {
    const double r = world().roomSpeed();
    iVspeed = -(r / 30.0) * 5.0;
    maxNegVSpeed = 3;
    startEffectShown = 0;
    flashMe = 0;
    vspeed = iVspeed; // rising from the first frame
    animSpeed = 0.1;
}

bool o_balloon::heavyWeather() const {
    const o_ctr_weather* w = game().first<o_ctr_weather>();
    return w && (w->rainOn || w->snowOn);
}

o_balloon::Flight o_balloon::flight() const {
    if (heavyWeather()) return {iVspeed + kHeavyRiseSlowdown, kHeavySinkCap, kHeavySinkIncrement};
    return {iVspeed, maxNegVSpeed, 1};
}

bool o_balloon::held() const {
    return world().touchHeld() || world().keyHeld(engine::keys::Down) || world().keyHeld(engine::keys::Sink);
}

void o_balloon::onStep() {
    RunVars& s = runVars(g());
    if (s.isGameOver || s.isInContinueMode) return;

    if (!startEffectShown) {
        startEffectShown = 1;
        if (!startUpCommonVars(g()).offEffects) {
            auto style =
                world().fxRandom().chance(0.5) ? engine::PuffStyle::Cloud : engine::PuffStyle::Sparkle;
            if (game().preferences().reducedFlashing) style = engine::PuffStyle::Cloud; // no white flash
            engine::createPuff(world(), style, x, y);
        }
    }

    const double scale =
        s.QM_effect == kSmallerBalloon ? 0.7 : 1.0; // "I am smaller!" also shrinks the contact area
    xscale = yscale = scale;

    if (held()) {
        const Flight f = flight();
        // The test comes before the addition, so the last step may carry the speed past the cap.
        if (vspeed < f.sinkCap) {
            vspeed += f.sinkIncrement;
            sprite = titleVars(g()).sprMainDown;
        }
        alarm[kReleaseTimer] = kReleaseDelay;
    }

    countPassedColumn();
}

// A column counts once, in the frame the balloon's x passes the column's x; during the closing
// wave nothing counts.
void o_balloon::countPassedColumn() {
    o_column01* piece = game().nearest<o_column01>(x, y);
    if (!piece || piece->passed || allPassed(game())) return;
    if (x > piece->x && piece->visible && !inExtraLevel(game())) {
        showScore(game(), runVars(g()).currLevel ? runVars(g()).currLevel->pointsObstacle : 0);
        ++runVars(g()).obstPassed;
        piece->passed = 1;
        setPassed(game(), piece->x);
    }
}

void o_balloon::onAlarm(int n) {
    RunVars& s = runVars(g());
    if (n == kReleaseTimer) {
        if (s.isInContinueMode) return;
        vspeed = flight().riseSpeed;
        sprite = titleVars(g()).sprMain;
        if (!startUpCommonVars(g()).offEffects) releasePuff();
    } else if (n == kFlashTimer) {
        if (s.isInvincible == 0) {
            alpha = 1;
            return;
        }
        const bool gentle = game().preferences().reducedFlashing;
        if (flashMe == 1)
            alpha = gentle ? kGentleFlashAlpha : kFlashAlpha, flashMe = 0;
        else
            alpha = 1, flashMe = 1;
        alarm[kFlashTimer] = gentle ? kGentleFlashPeriod : kFlashPeriod;
    }
}

// One time in three the burner puffs as the balloon starts climbing again: smoke just under the
// basket, or sparks from the rocket pack in Outer Space. "Under the basket" is the bottom of the
// drawn sprite, which hangs below the balloon's position by its height less its origin.
void o_balloon::releasePuff() {
    engine::Random& fx = world().fxRandom();
    if (!fx.chance(1.0 / 3.0)) return;
    // Umbrella Girl floats on her umbrella: there is no burner under her feet to puff.
    const CharacterInfo* girl = characterInfo(kUmbrellaGirl);
    if (girl && titleVars(g()).sprMain && titleVars(g()).sprMain->name == girl->sprite) return;
    const double bottom = sprite ? (sprite->height - sprite->originY) * yscale : 0;
    using engine::EffectKind;
    using engine::EffectSize;
    if (!levelProfile(startUpVars(g()).lastBackground).inSpace) {
        const EffectKind kind = fx.chance(0.5) ? EffectKind::Smoke : EffectKind::RisingSmoke;
        const double c = fx.real(0, 1);
        const engine::Color colour = c < 0.25   ? engine::colors::grey
                                     : c < 0.75 ? engine::colors::silver
                                                : engine::colors::white;
        engine::createEffect(world(), kind, x, y + bottom, EffectSize::Small, colour);
    } else {
        const EffectSize size = fx.chance(0.5) ? EffectSize::Medium : EffectSize::Large;
        const double k = fx.real(0, 1);
        const EffectKind kind = k < 0.5 ? EffectKind::Flare : k < 0.75 ? EffectKind::Spark : EffectKind::Star;
        const double c = fx.real(0, 1);
        const engine::Color colour = c < 0.5    ? engine::colors::orange
                                     : c < 0.75 ? engine::colors::yellow
                                                : engine::colors::white;
        engine::createEffect(world(), kind, x, y + bottom - 15, size, colour);
    }
}

// Contact with a column piece, every frame of overlap. A piece more than 10 px behind the balloon
// no longer counts: the balloon is already past it.
void o_balloon::onCollision(engine::Instance& other) {
    RunVars& s = runVars(g());
    if (s.isGameOver || startUpVars(g()).hitActive == 0 || s.isInvincible || !other.visible ||
        s.isInContinueMode || inExtraLevel(game()) || other.x + 10 < x)
        return;
    if (s.myLives > 0) {
        liveSaved(game(), *this);
    } else if (showContinue(game())) {
        contWindow(game());
    } else {
        crash(game(), this, GameOverAt::RunControllerDraw);
    }
}

// Leaving the room, above or below, ends the run at once whatever lives or continues remain.
void o_balloon::onOutsideRoom() {
    RunVars& s = runVars(g());
    if (s.isGameOver) return;
    endRun(game(), GameOverAt::RunControllerDraw);
    alarm[kReleaseTimer] = -1;
    vspeed = (world().roomSpeed() / 30.0) * 4.0;
    sprite = crashSprite(game());
    animSpeed = 0.2;
    world().audio().stopAll();
    if (startUpCommonVars(g()).soundEffectsOn) world().audio().play("snd_game_over", 2, false);
}

void o_balloon::onDrawEnd(engine::Draw& d) {
    const RunVars& s = runVars(g());
    if (!visible || s.isGameOver == 1 || s.showingHelp == 1 || s.isInContinueMode == 1) return;
    const engine::Rect b = bbox();
    const double h = world().roomHeight(), w = world().roomWidth();
    const bool top = b.top < kEdgeWarning && vspeed < 0;
    const bool bottom = b.bottom > h - kEdgeWarning && vspeed > 0;
    if (!top && !bottom) return;
    // Stronger the nearer the edge; pulsing softly unless the player asked for less flashing.
    const double gap = top ? std::max(0.0, b.top) : std::max(0.0, h - b.bottom);
    const double near = 1 - std::min(gap, kEdgeWarning) / kEdgeWarning;
    const double pulse = game().preferences().reducedFlashing
                             ? 1
                             : 0.8 + 0.2 * std::sin(world().frameNumber() * 2 * std::numbers::pi / 12);
    const engine::DrawStateGuard keep(d, engine::DrawStateGuard::kColorAlpha);
    d.setMotion(0, 0);
    d.setColor(engine::Color{230, 40, 30});
    constexpr int kBands = 8;
    constexpr double kBand = 4; // the glow is 32 pixels deep, fading away from the edge
    for (int i = 0; i < kBands; ++i) {
        d.setAlpha((0.55 * (1 - static_cast<double>(i) / kBands)) * (0.5 + 0.5 * near) * pulse);
        const double y1 = top ? i * kBand : h - (i + 1) * kBand;
        d.rect(0, y1, w, y1 + kBand, false);
    }
}

void o_balloon::describe(nlohmann::ordered_json& out) const {
    out["iVspeed"] = iVspeed;
    out["maxNegVSpeed"] = maxNegVSpeed;
    out["startEffectShown"] = startEffectShown;
    out["flashMe"] = flashMe;
}

} // namespace game

namespace game {

void o_balloon::onEndStep() {
    game().records().balloonAt(y);
}

// The ghost: the balloon's own picture, pale and translucent, at the best run's height in this
// frame. It moves between steps by its own step, not the balloon's, and touches nothing.
void o_balloon::onDraw(engine::Draw& d) {
    if (game().preferences().ghost && sprite) {
        const std::int64_t frameNow = world().frameNumber();
        if (const std::optional<double> gy = game().records().ghostAt(frameNow)) {
            const double mx = d.motionX(), my = d.motionY();
            d.setMotion(0, game().records().ghostStep(frameNow));
            d.spriteExt(sprite, frame, x, *gy, xscale, yscale, angle, engine::Color{200, 230, 255}, 0.4);
            d.setMotion(mx, my);
        }
    }
    GameObject::onDraw(d);
}

} // namespace game
