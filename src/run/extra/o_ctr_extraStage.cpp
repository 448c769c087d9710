/*
 * Runs the closing wave as a chain of alarms: a handler does its step and arms its own timer again
 * or a later one, so an early return that arms nothing ends that chain. startStage turns the
 * level's profile and difficulty into quotas and base intervals, and beginSending starts birds,
 * ordinary coins and remove-birds coins on separate timers. The bird timer alone leads on to
 * wellDone and finish. The handlers that send read isGameOver and levelCompleted afresh, which is
 * how the end of a run stops them.
 */
#include "run/extra/o_ctr_extraStage.hpp"

#include <algorithm>
#include <cmath>

#include "engine/floating_message.hpp"
#include "engine/gui_animated_text.hpp"
#include "run/extra/extra_stage_quota.hpp"
#include "run/hazards/o_bird.hpp"
#include "run/pickups/o_coin01.hpp"
#include "run/pickups/o_coin_question_mark.hpp"
#include "run/pickups/o_heart01.hpp"
#include "run/pickups/o_removeBirdsCoin.hpp"
#include "run/pieces/o_column01.hpp"
#include "run/run_outcome.hpp"
#include "run/weather/o_ctr_weather.hpp"
#include "stages/effects/o_countdown.hpp"
#include "stages/effects/screen_effects.hpp"
#include "startup/global_state.hpp"
#include "startup/levels/level_profile.hpp"
#include "startup/levels/o_Level.hpp"
#include "startup/records/records_keeper.hpp"
#include "startup/text/fonts.hpp"
#include "startup/text/texts.hpp"

namespace game {

namespace {

constexpr double kWellDoneBox = 80;         // the label's square box, px
constexpr double kWellDoneDepth = -2000000; // in front of everything else
constexpr int kWaveSpread = 50;             // a wave comes 4R ± 50 frames after the last
constexpr double kNeighbourGap = 20;        // closer to another bird than this: 30 px lower
constexpr double kWaveMateGap = 30;         // closer to the wave's previous bird: 50 px lower

// Rounds to the nearest whole number, so 25 birds in 120 frames give 5 (from 4.8). A zero divisor
// gives 0, which covers a difficulty whose quota is 0.
int roundedQuotient(int a, int b) {
    return b == 0 ? 0 : static_cast<int>(std::lround(static_cast<double>(a) / b));
}

} // namespace

void o_ctr_extraStage::onCreate() {
    visible = false;
    inExtraLevel = 0;
    helpShown = 0;
    // startStage sets this and the intervals below again before anything is sent;
    // birdsEverySeconds is kept and used there.
    maxBirds = -1;
    birdsGenerated = 0;
    birdsEverySeconds = 4;
    maxCoins = 5;
    coinsGenerated = 0;
    // Stays in force on a level whose wave grows with play, since startStage then sets maxBirds
    // and leaves this alone.
    maxNormalCoins = 10;
    normalCoinsGenerated = 0;
    const int r = world().roomSpeed();
    alarmBirds = r;
    alarmNormalCoins = r;
    alarmCoins = 3 * r;
    soundsPlayed = 0;
}

// The start signal: no more columns from now on; the stage itself starts a second later (and not
// at all if the run ends in that second).
void o_ctr_extraStage::onUserEvent(int n) {
    if (n != 0) return;
    g().createSwords = 0;
    alarm[kStart] = world().roomSpeed();
}

void o_ctr_extraStage::onAlarm(int n) {
    switch (n) {
    case kStart:
        startStage();
        break;
    case kBeginSending:
        beginSending();
        break;
    case kBirdWaves:
        birdWave();
        break;
    case kRemoveBirdsCoins:
        removeBirdsCoin();
        break;
    case kCoins:
        ordinaryCoin();
        break;
    case kFlockSound:
        flockSound();
        break;
    case kWellDone:
        wellDone();
        break;
    case kFinish:
        finish();
        break;
    default:
        break;
    }
}

// --- The start -------------------------------------------------------------------------------------

void o_ctr_extraStage::startStage() {
    GlobalState& s = g();
    if (s.isGameOver) return;
    game().records().closingWaveStarted();
    const int r = world().roomSpeed();
    const double w = world().roomWidth(), h = world().roomHeight();

    // A running power-up ends at once: the wave is played at everyone's normal size and speed.
    inExtraLevel = 1;
    s.QM_effect = 0;
    s.inQM = 0;

    // Birds from before the wave must go: birdWave waits until no bird is left at all, whoever
    // sent it.
    game().destroyAll<o_bird>();
    game().destroyAll<o_coin01>();
    game().destroyAll<o_coin_question_mark>();
    game().destroyAll<o_heart01>();
    game().destroyAll<o_countdown>();
    // Pieces not yet scrolled into view go; those in view fade away (they no longer hit or count).
    game().forEach<o_column01>([&](o_column01& p) {
        if (p.x > w - 5) p.destroy();
    });
    fadeOut(game(), o_column01::staticType());
    game().forEach<o_ctr_weather>([](o_ctr_weather& wc) { wc.rainOn = wc.snowOn = 0; });

    birdsGenerated = coinsGenerated = normalCoinsGenerated = soundsPlayed = 0;
    alarm[kFlockSound] = 20;

    const LevelProfile& level = levelProfile(s.lastBackground);
    if (level.waveGrowsWithPlay) {
        // The longer the player lasted, the more ufos.
        maxBirds = std::min(10 + 5 * (s.obstPassed / 10), kOuterSpaceMaxBirds);
    } else {
        const int difficulty = s.currLevel ? s.currLevel->difficulty : 0;
        maxBirds = numBirds(difficulty);
        maxNormalCoins = numCoins(difficulty);
    }
    // One remove-birds coin for five birds: quotas of 15, 25 and 35 give 3, 5 and 7. The intervals
    // below divide by the maxima, so those must be set first.
    maxCoins = roundedQuotient(maxBirds, 5);
    alarmBirds = r * birdsEverySeconds;
    alarmNormalCoins = roundedQuotient(alarmBirds, maxNormalCoins);
    alarmCoins = roundedQuotient(alarmBirds, maxCoins);

    if (s.soundEffectsOn) world().audio().stopSound("snd_rain");

    engine::FloatingMessage::show(
        world(), w / 2 + 30, h / 3, std::string(sGetText(s.lang, 21)),
        engine::FloatingMessage::Options::risingOutlined(s.fontGame, engine::colors::white, 0.3));

    if (helpShown == 0) {
        helpShown = 1;
        const auto help = engine::FloatingMessage::Options::risingOutlined(
            game().fonts().drawn(kFontStandard), engine::colors::yellow, 0.2, 0.02);
        const int text = level.waveHelpText;
        engine::FloatingMessage::show(world(), w / 2 - 20, h / 2.5, std::string(sGetText(s.lang, text)),
                                      help);
    }

    alarm[kBeginSending] = 4 * r;
}

void o_ctr_extraStage::beginSending() {
    // These are first waits, counted from here; the handlers then choose their own next interval.
    alarm[kBirdWaves] = world().roomSpeed();
    alarm[kRemoveBirdsCoins] = alarmCoins;
    alarm[kCoins] = alarmNormalCoins;
}

// --- The waves ---------------------------------------------------------------------------------------

// The wave's images, as the level's profile names them.
const char* o_ctr_extraStage::waveBirdImage() {
    // Called for each bird, not once a wave, so birds of one wave can have different images.
    return pickFlyer(levelProfile(g().lastBackground).waveBirds, world().random());
}

void o_ctr_extraStage::birdWave() {
    GlobalState& s = g();
    if (s.isGameOver || s.levelCompleted) return;
    // The quota is looked at between waves, not between birds: a quota of 25 is passed by the
    // ninth wave, at 27. From then on this timer sends nothing and looks for remaining birds every
    // kBirdCheck frames.
    if (birdsGenerated >= maxBirds) {
        // All sent: the stage ends once the sky is clear.
        if (game().exists<o_bird>())
            alarm[kBirdWaves] = kBirdCheck;
        else
            alarm[kWellDone] = 10;
        return;
    }
    alarm[kFlockSound] = 5;
    engine::Random& rnd = world().random();
    const double w = world().roomWidth(), h = world().roomHeight();
    const double bx = w - 10;
    const double margin = h / 7;
    // Stands for no previous bird. In a room 480 high the first y is at least 69, too far from -1
    // to count as a near wave mate.
    double previousY = -1;
    for (int i = 0; i < kBirdsPerWave; ++i) {
        double by =
            rnd.integer(static_cast<int>(std::ceil(margin)), static_cast<int>(std::floor(h - margin)));
        // The second test works on the y the first has already moved. A y of 200 with the nearest
        // and previous bird at 190 becomes 230, now 40 away, and stays; with that bird at 175 only
        // the second test applies and gives 250. The limit h - margin is applied in the second
        // push, not the first.
        if (const o_bird* near = game().nearest<o_bird>(bx, by);
            near && std::fabs(near->y - by) < kNeighbourGap)
            by += 30;
        if (std::fabs(by - previousY) < kWaveMateGap) by = std::min(by + 50, h - margin);
        previousY = by;

        o_bird& bird = game().create<o_bird>(bx, by);
        bird.sprite = world().sprite(waveBirdImage());
        if (levelProfile(s.lastBackground).inSpace) bird.hspeed = rnd.chance(0.5) ? -5 : -6;
        // The null test comes first because two null sprites would compare equal.
        if (bird.sprite && bird.sprite == world().sprite("spr_phoenix")) bird.animSpeed = 0.2;
        ++birdsGenerated;
    }
    // At 30 frames a second alarmBirds is 120, so the next wave comes after 70 to 170 frames.
    alarm[kBirdWaves] = rnd.integer(alarmBirds - kWaveSpread, alarmBirds + kWaveSpread);
}

// Two flocks call as the stage starts, 2R frames apart; then every wave one more.
void o_ctr_extraStage::flockSound() {
    const GlobalState& s = g();
    if (s.isGameOver || !s.soundEffectsOn) return;
    world().audio().play(levelProfile(s.lastBackground).birdSound, 0, false);
    ++soundsPlayed;
    // The count passes 2 with the opening pair, so later calls, armed by birdWave, play once and
    // arm nothing. With sound off nothing is counted, and the pair is still owed.
    if (soundsPlayed < 2) alarm[kFlockSound] = 2 * world().roomSpeed();
}

// --- Coins -------------------------------------------------------------------------------------------

int o_ctr_extraStage::coinInterval(int base) {
    engine::Random& rnd = world().random();
    // Drawn into locals so that k1 always comes before k2; as arguments of one call their order
    // would be unspecified, and the same seed could give other intervals.
    const int k1 = rnd.pick({1, 2});
    const int k2 = rnd.pick({2, 3});
    // With a base of 24 and R = 30 the lower bound is 24 or 48 and the upper 84 or 114. The bounds
    // stay in order while base is at most 2R; ten birds, with two coins in 4R frames, just reach
    // that.
    return rnd.integer(base * k1, base + world().roomSpeed() * k2);
}

// A remove-birds coin only comes while there are birds worth clearing, one at a time.
void o_ctr_extraStage::removeBirdsCoin() {
    const GlobalState& s = g();
    if (s.isGameOver || s.levelCompleted) return;
    const int next = coinInterval(alarmCoins);
    // A try that fails here uses up none of the quota and is made again later. This comes before
    // the quota test, so the timer can keep running after the last coin while fewer than two birds
    // fly.
    if (game().count<o_bird>() < 2 || game().exists<o_removeBirdsCoin>()) {
        alarm[kRemoveBirdsCoins] = next;
        return;
    }
    if (coinsGenerated >= maxCoins) return;
    engine::Random& rnd = world().random();
    const double h = world().roomHeight();
    // The margin is a sixth, a third or half of the height: in a room 480 high, y falls in 80 to
    // 400, in 160 to 320, or exactly at 240.
    const double m = (h / 6) * rnd.pick({1, 2, 3});
    const int cy = rnd.integer(static_cast<int>(std::ceil(m)), static_cast<int>(std::floor(h - m)));
    game().create<o_removeBirdsCoin>(world().roomWidth() - 10, cy);
    ++coinsGenerated;
    alarm[kRemoveBirdsCoins] = next;
}

void o_ctr_extraStage::ordinaryCoin() {
    const GlobalState& s = g();
    if (s.isGameOver || s.levelCompleted) return;
    if (normalCoinsGenerated >= maxNormalCoins) return;
    const double h = world().roomHeight();
    const int cy =
        world().random().integer(static_cast<int>(std::ceil(h / 8)), static_cast<int>(std::floor(h - h / 8)));
    game().create<o_coin01>(world().roomWidth() - 10, cy);
    ++normalCoinsGenerated;
    alarm[kCoins] = coinInterval(alarmNormalCoins); // after the last one the timer finds all sent and stops
}

// --- The end -----------------------------------------------------------------------------------------

void o_ctr_extraStage::wellDone() {
    GlobalState& s = g();
    if (s.isGameOver) return;
    // Set now rather than in finish, so nothing new is sent during the 60 frames the label shows.
    s.levelCompleted = 1; // the coin timers here and the obstacle controller's stop with it
    game().destroyAll<o_removeBirdsCoin>();
    game().destroyAll<o_coin01>();

    const engine::Font* font = s.fontGameSmall;
    const std::string text(sGetText(s.lang, 24));
    const double textW = world().measure().width(font, text);
    // Centres the text, then shifts it 15 px left: a text 200 wide in a room 800 wide starts at
    // 285.
    auto& label = game().create<engine::GuiAnimatedText>(world().roomWidth() / 2.0 - textW / 2 - 15,
                                                         world().roomHeight() / 5.0);
    label.name = "textGetReady";
    label.width = label.height = kWellDoneBox;
    label.text = text;
    label.font = font;
    label.textColor = engine::colors::white;
    label.setSwings(0.8, 1.2, 0.03, 0.2, 1, 0.03);
    label.alternateWords = true;
    label.animated = true;
    label.visible = true;
    label.depth = kWellDoneDepth;
    // Kept as an id, not a pointer, so finish can look the label up and cope if it is already
    // gone.
    s.textGetReady = label.id();

    alarm[kFinish] = kWellDoneFrames;
}

void o_ctr_extraStage::finish() {
    GlobalState& s = g();
    // A run that ends while the label shows is not completed.
    if (s.isGameOver) return;
    if (engine::Instance* label = world().find(s.textGetReady)) label->destroy();
    s.textGetReady = 0;
    alarm[kRemoveBirdsCoins] = -1;
    alarm[kCoins] = -1;
    // Cleared before levelCompleted is called, so code that asks inExtraLevel from there on is
    // told the wave is over.
    inExtraLevel = 0;
    levelCompleted(game());
}

// The ordered JSON type keeps insertion order, so the keys come out as written here. The intervals
// are the base values, not the frames left on the timers.
void o_ctr_extraStage::describe(nlohmann::ordered_json& out) const {
    out["inExtraLevel"] = inExtraLevel;
    out["helpShown"] = helpShown;
    out["maxBirds"] = maxBirds;
    out["birdsGenerated"] = birdsGenerated;
    out["birdsEverySeconds"] = birdsEverySeconds;
    out["maxCoins"] = maxCoins;
    out["coinsGenerated"] = coinsGenerated;
    out["maxNormalCoins"] = maxNormalCoins;
    out["normalCoinsGenerated"] = normalCoinsGenerated;
    out["alarmBirds"] = alarmBirds;
    out["alarmNormalCoins"] = alarmNormalCoins;
    out["alarmCoins"] = alarmCoins;
    out["soundsPlayed"] = soundsPlayed;
}

bool inExtraLevel(Game& game) {
    const o_ctr_extraStage* ctr = game.first<o_ctr_extraStage>();
    // With no controller in the room the answer is false, so callers need not check for one.
    return ctr && ctr->inExtraLevel == 1;
}

} // namespace game
