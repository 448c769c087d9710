#include "run/o_ctr_main.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/floating_message.hpp"
#include "run/continue_offer.hpp"
#include "run/extra/o_ctr_extraStage.hpp"
#include "run/o_balloon.hpp"
#include "run/obstacles/o_ctr_obst.hpp"
#include "run/obstacles/passage_list.hpp"
#include "run/run_outcome.hpp"
#include "run/weather/o_ctr_weather.hpp"
#include "save/preferences.hpp"
#include "screens/back_key.hpp"
#include "screens/hud/o_numCoins.hpp"
#include "screens/shop/characters.hpp"
#include "stages/ambient/ambient_effects.hpp"
#include "stages/ambient/o_planet_rotating.hpp"
#include "stages/stage_controllers.hpp"
#include "startup/global_state.hpp"
#include "startup/levels/level_profile.hpp"
#include "startup/levels/levels.hpp"
#include "startup/levels/o_Level.hpp"
#include "startup/records/records_keeper.hpp"
#include "startup/rooms.hpp"
#include "startup/store.hpp"
#include "startup/text/fonts.hpp"
#include "startup/text/texts.hpp"

namespace game {

int levelProgressPercent(int obstPassed, int obstForLevel) {
    if (obstForLevel <= 0) return 100;
    const double pct = std::round(static_cast<double>(obstPassed) * 100.0 / obstForLevel);
    return static_cast<int>(std::min(pct, 100.0));
}

// --- Creation: the start of a run ---------------------------------------------------------------

void o_ctr_main::onCreate() {
    GlobalState& s = g();
    visible = true; // draws the overlays and the progress display
    gameOverCalled = 0;
    s.resetRun(world().roomSpeed());
    s.lastBackground = readSelLevel(game());
    prepareLevel(s.lastBackground);
    game().forEach<o_balloon>([&](o_balloon& b) { b.sprite = s.sprMain; });
    s.obst = std::make_shared<PassageList>();
    game().create<o_numCoins>(20, 20);
    alarm[kEndlessMessage] = 2;
    game().records().runStarted(s.lastBackground, characterFlown(game()), game().preferences().gameSpeed);
}

void o_ctr_main::prepareLevel(int n) {
    GlobalState& s = g();
    s.inSpaceBgr = 0;
    world().audio().stopAll(); // this ends the title music

    s.currLevel = levelRecord(s, n);
    engine::Background& bg = world().background();
    bg.sprite = s.currLevel ? world().sprite(s.currLevel->levelBackground) : nullptr;
    bg.visible = true;
    bg.hspeed = 0;
    bg.x = 0;

    const LevelProfile& prep = levelProfile(n);
    if (s.use_GA_Tracking == 1) world().services().analyticsScreen(prep.name);
    if (!prep.inSpace) {
        if (s.charSelected == 0) {
            s.sprMain = world().sprite("spr_balloon");
            s.sprMainDown = world().sprite("spr_balloonDown");
        }
    } else {
        s.inSpaceBgr = 1;
        if (s.charSelected == 0) {
            s.sprMain = world().sprite("spr_rocketMan");
            s.sprMainDown = world().sprite("spr_rocketManDown");
        }
        showPlanets(game());
    }
    if (prep.stageController) createStageController(game(), prep.stageController);
    if (s.soundOn == 1) {
        s.levelSound = prep.music;
        s.levelSoundHandle = world().audio().play(prep.music, 1, true);
    }

    // Effects that do not belong to the level go: smoke outside Desert Town, planets, sparkles
    // and fireworks outside Outer Space; the weather stays only in Ancient City and Mountain
    // Village, with its first check 100 frames into the run. None of them with effects off.
    keepAmbientEffectsOf(game(), n);
    const bool weatherLevel = prep.weather != Weather::None && s.offEffects == 0;
    if (!weatherLevel)
        game().destroyAll<o_ctr_weather>();
    else
        game().forEach<o_ctr_weather>([](o_ctr_weather& w) { w.alarm[0] = 100; });

    if (!s.levelSound.empty()) world().audio().setGain(s.levelSoundHandle, s.musicVolume);
}

// After every instance of the room exists: one more play, of the game and of the level.
void o_ctr_main::onRoomStart() {
    ++g().numPlays;
    if (g().currLevel) ++g().currLevel->lvlPlays;
}

// --- Timers ---------------------------------------------------------------------------------------

void o_ctr_main::onAlarm(int n) {
    switch (n) {
    case kInvincibilityEnd:
        g().isInvincible = 0;
        break;
    case kEndlessMessage:
        showEndlessMessage();
        break;
    case kContinueDecision:
        decideContinue();
        break;
    default:
        break;
    }
}

// Once the last level has been completed, every run until the title screen shows again says so,
// once.
void o_ctr_main::showEndlessMessage() {
    GlobalState& s = g();
    if (s.lastLevelCompleted != 1 || s.endlessMsgShown != 0) return;
    s.endlessMsgShown = 1;
    engine::FloatingMessage::show(
        world(), world().roomWidth() / 2.0, world().roomHeight() / 3.0, std::string(sGetText(s.lang, 17)),
        engine::FloatingMessage::Options::risingOutlined(game().fonts().drawn(kFontStandard),
                                                         engine::colors::yellow, 0.05, 0.001));
}

void o_ctr_main::decideContinue() {
    GlobalState& s = g();
    closeContinueWindow(game());
    o_balloon* balloon = game().first<o_balloon>();
    if (s.hasContinueAccepted == 0) {
        crash(game(), balloon, GameOverAt::RunControllerDraw);
        return;
    }
    s.createSwords = 1;
    game().forEach<o_ctr_obst>(
        [&](o_ctr_obst& c) { c.alarm[o_ctr_obst::kColumnTopUp] = world().roomSpeed(); });
    if (balloon) {
        balloon->vspeed = balloon->iVspeed;
        balloon->visible = true;
    }
    ++s.myLives;
    liveSaved(game(), *this); // spends that life at once: the balloon is invincible for a while
}

// --- Keys -------------------------------------------------------------------------------------------

void o_ctr_main::onKeyPressed(int key) {
    // On Android the back key leaves a crashed run for the title (Escape or Backspace on a desktop).
    if (key == engine::keys::Back && g().isGameOver == 1 && phoneBackKeyWorks(world().services().platform()))
        world().gotoRoom(rm_start());
}

// Developer keys, in every build: X ends the game, R restarts it from its first room.
void o_ctr_main::onKeyHeld(int key) {
    if (key == engine::keys::X) world().endGame();
    if (key == engine::keys::R) world().restartGame();
}

// --- Drawing ----------------------------------------------------------------------------------------

void o_ctr_main::onDraw(engine::Draw& d) {
    // The game-over sequence starts from the draw, in the first frame that sees the crash; a hazard
    // may already have run it in this run, and then it does not run again.
    gameOverAtDraw(*this);
    drawDeveloperOverlays(d);
}

void o_ctr_main::drawDeveloperOverlays(engine::Draw& d) {
    const GlobalState& s = g();
    if (s.hitActive == 0) {
        sSetFont(game(), kFontStandard);
        d.setHalign(engine::HAlign::Left);
        d.setValign(engine::VAlign::Top);
        d.text(70, 20, "hitActive == false!");
        d.text(70, 40, "obstPassed: " + std::to_string(s.obstPassed));
        d.text(50, 60, "totalCoins: " + std::to_string(s.totalCoins));
        d.text(50, 80, "Coins coll:" + std::to_string(s.coinsCollected));
        d.text(50, 100, "numCoins: " + std::to_string(s.numCoins));
    }
    if (s.showDbg == 1) {
        sSetFont(game(), kFontStandard);
        d.setHalign(engine::HAlign::Left);
        d.setValign(engine::VAlign::Top);
        const engine::DrawStateGuard keep(d, engine::DrawStateGuard::kColor);
        d.setColor(engine::colors::yellow);
        const std::array<std::pair<const char*, const std::string*>, 5> lines{{{"Dbg: ", &s.dbg_string},
                                                                               {"Dbg2: ", &s.dbg_string2},
                                                                               {"Dbg3: ", &s.dbg_string3},
                                                                               {"Dbg4: ", &s.dbg_string4},
                                                                               {"Dbg5: ", &s.dbg_string5}}};
        double ly = 50;
        for (const auto& [label, text] : lines) {
            d.textTransformed(20, ly, std::string(label) + *text, 0.5, 0.5, 0);
            ly += 30;
        }
    }
}

// The progress display, after every other draw of the frame: "Level 45%" for 9 of 20 obstacles.
void o_ctr_main::onDrawEnd(engine::Draw& d) {
    const GlobalState& s = g();
    if (s.inEndlessMode || s.isGameOver || s.levelCompleted || inExtraLevel(game()) || !s.currLevel) return;
    sSetFont(game(), kFontStandard);
    d.setHalign(engine::HAlign::Center);
    d.setValign(engine::VAlign::Top);
    const std::string text = std::string(sGetText(s.lang, 18)) + " " +
                             std::to_string(levelProgressPercent(s.obstPassed, s.currLevel->obstForLevel)) +
                             "%";
    // Centred on x 50 while it fits; a wider text ("Level 100%") moves right just enough to keep
    // its outline a few pixels inside the room's left edge.
    constexpr double kCentre = 50, kEdgeGap = 4;
    const double x = std::max(kCentre, d.measure().width(d.font(), text) / 2 + 1 + kEdgeGap);
    draw_text_outlined(d, x, 45, text, engine::colors::white, engine::colors::black);
    d.setHalign(engine::HAlign::Left);
}

// --- Other events ---------------------------------------------------------------------------------

void o_ctr_main::onOutsideRoom() {
    world().services().messageBox("controller outside room!");
}

// The passage list lives as long as the run. The pieces take themselves out of it as the room
// ends (they were created after this controller, so they hear of the room end later and find the
// list already gone, which they accept).
void o_ctr_main::onRoomEnd() {
    g().obst.reset();
}

void o_ctr_main::onGameEnd() {
    game().releaseSpriteFonts();
}

void o_ctr_main::describe(nlohmann::ordered_json& out) const {
    out["gameOverCalled"] = gameOverCalled;
}

} // namespace game
