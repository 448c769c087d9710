#include "run/pickups/o_ctr_QM.hpp"

#include <array>

#include "run/extra/o_ctr_extraStage.hpp"
#include "run/obstacles/o_ctr_obst.hpp"
#include "stages/effects/o_countdown.hpp"
#include "stages/effects/o_floating_text.hpp"
#include "stages/effects/screen_effects.hpp"
#include "startup/levels/level_profile.hpp"
#include "startup/power_up.hpp"
#include "startup/records/records_keeper.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_common_vars.hpp"
#include "startup/state/start_up_vars.hpp"
#include "startup/text/texts.hpp"

namespace game {

namespace {

// Text ids of each power-up's two lines; -1 = the literal beside it. "Shorter Swords!" names the
// level's pieces; in Mountain Village the rings grow instead.
struct LineWords {
    int effect;
    int firstText;
    const char* firstLiteral;
    int secondText;
    const char* secondLiteral;
};
constexpr std::array<LineWords, 4> kLines{{
    {kFasterScroll, 31, "", 32, ""}, // "Going" "Faster!"
    {kMoreCoins, 33, "", 34, ""},    // "More" "Coins!"
    {kCoinMagnet, -1, "Coin", -1, "Magnet!"},
    {kSmallerBalloon, 35, "", 36, ""}, // "I am" "smaller!"
}};

} // namespace

std::span<const int> powerUpChoices(int level) {
    return levelProfile(level).powerUpChoices;
}

PowerUpLines powerUpLines(int effect, int level, int lang) {
    return powerUpLines(effect, levelProfile(level), lang);
}

PowerUpLines powerUpLines(int effect, const LevelProfile& level, int lang) {
    auto text = [lang](int id) { return std::string(sGetText(lang, id)); };
    if (effect == kShorterColumns) return {text(level.shorterFirstText), text(level.shorterSecondText)};
    for (const LineWords& l : kLines)
        if (l.effect == effect)
            return {l.firstText < 0 ? l.firstLiteral : text(l.firstText),
                    l.secondText < 0 ? l.secondLiteral : text(l.secondText)};
    return {};
}

int powerUpIcon(int effect, int level) {
    switch (effect) {
    case kShorterColumns:
        return levelProfile(level).shorterIcon; // larger rings in a level of rings
    case kFasterScroll:
        return 2;
    case kMoreCoins:
        return 3;
    case kCoinMagnet:
        return 4;
    case kSmallerBalloon:
        return 5;
    default:
        return -1;
    }
}

void endPowerUp(Game& game) {
    RunVars& g = runVars(game.state());
    g.QM_effect = kNoPowerUp;
    g.inQM = 0;
    game.destroyAll<o_countdown>();
    // A power-up taken in the last five frames must not start later behind the player's back.
    game.forEach<o_ctr_QM>([](o_ctr_QM& q) { q.alarm[o_ctr_QM::kChoiceTimer] = -1; });
}

void o_ctr_QM::onCreate() {
    visible = true;                  // draws the running power-up's badge
    depth = o_countdown::kDepth + 1; // just behind the countdown's number
    objText = 0;
    lastQMEffect = 0;
}

void o_ctr_QM::onUserEvent(int n) {
    if (n != 0 || runVars(g()).isGameOver) return;
    runVars(g()).inQM = 1;
    alarm[kChoiceTimer] = kChoiceDelay;
}

void o_ctr_QM::onAlarm(int n) {
    if (n == kChoiceTimer) choosePowerUp();
}

void o_ctr_QM::choosePowerUp() {
    RunVars& s = runVars(g());
    if (s.isGameOver || inExtraLevel(game())) return;
    const std::span<const int> choices = powerUpChoices(startUpVars(g()).lastBackground);
    int effect = lastQMEffect;
    while (effect == lastQMEffect)
        effect = world().random().pick(choices);
    s.QM_effect = effect;
    lastQMEffect = effect;
    game().records().powerUpStarted(effect);

    if (effect == kMoreCoins || effect == kCoinMagnet) // a coin at once
        game().forEach<o_ctr_obst>([](o_ctr_obst& c) { c.alarm[o_ctr_obst::kCoins] = 1; });

    const int r = world().roomSpeed();
    PowerUpLines lines = powerUpLines(effect, startUpVars(g()).lastBackground, startUpCommonVars(g()).lang);
    objText = showFloatingText(game(), s.QM_xPos + 50, s.QM_yPos - 40, std::move(lines.first),
                               std::move(lines.second), 2 * r)
                  .id();

    const double cx = world().roomWidth() - 100, cy = 68;
    o_countdown& countdown = game().create<o_countdown>(cx, cy);
    countdown.timerValue = kSeconds;
    countdown.xPos = cx;
    countdown.yPos = cy;
    countdown.onUserEvent(0);
}

// The announcement goes as soon as its time has run out.
void o_ctr_QM::onStep() {
    if (!objText) return;
    o_floating_text* t = game().find<o_floating_text>(objText);
    if (!t) {
        objText = 0;
    } else if (t->textShown == 1) {
        t->destroy();
        objText = 0;
    }
}

// The badge stands left of the countdown's number, centred on its first line, whenever the number
// shows.
void o_ctr_QM::onDraw(engine::Draw& d) {
    const int icon = powerUpIcon(runVars(g()).QM_effect, startUpVars(g()).lastBackground);
    const engine::Sprite badge = world().sprite("spr_powerUps");
    if (icon < 0 || !badge) return;
    const double gap = 4, lineHeight = d.measure().lineHeight(startUpCommonVars(g()).fontGame);
    game().forEach<o_countdown>([&](const o_countdown& c) {
        if (c.showTimerValue != 1 && c.initialValueShown != 0) return;
        d.spriteExt(badge, icon, c.xPos - gap - badge->width + badge->originX, c.yPos + lineHeight / 2, 1, 1,
                    0, engine::colors::white, 1);
    });
}

void o_ctr_QM::describe(nlohmann::ordered_json& out) const {
    out["objText"] = objText;
    out["lastQMEffect"] = lastQMEffect;
}

} // namespace game
