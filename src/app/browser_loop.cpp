// The game in a web page: the browser backend under one game, stepped at the room's speed from
// the page's frame callback whatever the display's refresh rate. One turn of the loop per
// animation frame gathers the input, runs the logic steps that are due and draws; nothing in it
// waits. The page talks to the loop through the few functions at the bottom (its first tap, the
// state of the game for tests and figures).
//
// The data comes in two parts: the first download holds what the title needs, the rest comes in
// packs while the title shows (web/pack_streams.mjs, web/module.js). A room that draws or plays
// from a pack not in yet is held as it is entered, before its first step: no logic runs and
// nothing is drawn (the canvas keeps the last frame, under a small loading cue) until the packs
// have come. A level's music is no reason to wait: the run starts without it, and the music
// starts playing when it comes (the sound keeps the silent driver's timing meanwhile). The game's
// frames are the same as with all the data there at once; only the page's clock waits.
#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <emscripten.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/autopilot.hpp"
#include "app/clock_seed.hpp"
#include "app/headless_runner.hpp"
#include "app/interactive_loop.hpp"
#include "app/session.hpp"
#include "app/state_dump.hpp"
#include "app/timeline.hpp"
#include "engine/browser/browser_backend.hpp"
#include "engine/browser/page.hpp"
#include "engine/pause.hpp"
#include "engine/sdl/fixed_step.hpp"
#include "save/preferences.hpp"
#include "startup/game.hpp"
#include "startup/records/replay_watch.hpp"
#include "startup/rooms.hpp"
#include "startup/state/groups.hpp"
#include "startup/state/start_up_vars.hpp"

namespace app {

namespace {

void note(const std::string& m) {
    std::fprintf(stderr, "ovra-balloon: %s\n", m.c_str());
}

// How long each of the last turns took, in milliseconds of the page's clock: the game's frames
// (logic and display list), the rest of the turn's work before drawing (input, the autopilot,
// the recording), and the drawing; and of the rest, the autopilot's planning, which a player's
// turn does not have. Kept for the page's figures; the game never reads it.
struct TurnTimes {
    static constexpr std::size_t kKept = 1800; // a minute at 30 turns a second
    struct Turn {
        float frames, other, draw;
        int steps;
        float pilot;
    };
    std::vector<Turn> turns;
    void add(const Turn& t) {
        if (turns.size() == kKept) turns.erase(turns.begin());
        turns.push_back(t);
    }
};

class BrowserLoop {
public:
    explicit BrowserLoop(Options o) : opts_(std::move(o)) {}

    bool open(const char* argv0);
    // One turn: gather input, run the logic steps that are due, draw.
    void iterate();
    // The player's first gesture on the page: now the browser lets sound start.
    void tapped() { backend_->openSoundDevice(); }
    // The autopilot takes over, or hands back (for demonstrations and the page's tests).
    void autoplay(bool on) { autopilot_ = on ? builtInAutopilot() : Autopilot(); }
    // The browser's back button while a replay is watched: the game's back key.
    void back();

    // {"seed", "frame", "state", "timeline"}: the state dump after the last frame run and the
    // input of every frame so far, as a timeline the headless runner replays.
    std::string stateJson();
    // {"frame", "room", "paused", "sound", "flushes", "held" (waiting on packs now), "holds" (rooms
    // held so far), "awaitedPages" (pages drawn from that have not come), "awaitedSounds" (sounds
    // playing whose file has not come), "turns": [[frames ms, other ms, draw ms, steps, autopilot
    // ms], ...]}.
    std::string statusJson();

private:
    // Runs the steps due; returns the time spent in the game's frames, and adds the autopilot's
    // to `inPilot`. Stops after a step that entered a room whose packs are not all in.
    double runSteps(int steps, double& inPilot);
    // The packs the current room draws and plays from beyond the first download, but its music.
    std::vector<std::string> packsOfRoom() const;
    // The selected level's number, 1 to 5: the run the title's start button leads to.
    int selectedLevel() const;
    // Holds the room just entered until its packs are in; false when they are in already.
    bool holdForPacks();
    // Whether the room held has its packs now (the hold is then over).
    bool packsCame();

    Options opts_;
    std::uint64_t seed_ = 0;
    std::unique_ptr<Session> session_;
    engine::browser::BrowserBackend* backend_ = nullptr; // the session's
    std::unique_ptr<engine::sdl::FixedStep> clock_;
    engine::FrameInput pending_; // gathered since the last logic step
    std::unique_ptr<TimelineRecorder> recorder_;
    Autopilot autopilot_;
    int presents_ = 0;
    TurnTimes times_;
    const engine::RoomDef* room_ = nullptr; // the room the last step ran in
    std::vector<std::string> awaited_;      // packs the room entered waits on; empty: not held
    int holds_ = 0;                         // rooms held so far (for the page's tests)
    bool watching_ = false;                 // what the page was last told of a replay
};

bool BrowserLoop::open(const char* argv0) {
    engine::browser::BrowserConfig config;
    config.assetsDir = resolveAssetsDir(opts_, argv0);
    config.platform = opts_.platform;
    config.network = opts_.network;
    std::string error;
    // The page keeps one lasting folder: the preferences live beside the settings file there.
    const std::filesystem::path dataDir = resolveDataDir(opts_);
    game::GameConfig gameConfig{dataDir, dataDir / "preferences.ini"};
    session_ = std::make_unique<Session>(std::move(gameConfig), [&](game::Game&) {
        auto backend = engine::browser::BrowserBackend::open(config, error);
        backend_ = backend.get();
        return backend;
    });
    if (!session_->opened()) {
        note(error);
        return false;
    }
    game::Game& game = session_->game();
    seed_ = opts_.seed ? *opts_.seed : clockSeed();
    game.seed(seed_);
    game.debugOverlay = opts_.debugOverlay;
    // Always recorded: the page's tests replay a browser session headless from it.
    recorder_ = std::make_unique<TimelineRecorder>(seed_);
    autoplay(opts_.autoplay);
    game.applyVolumes();
    game.begin();
    clock_ = std::make_unique<engine::sdl::FixedStep>(game.roomSpeed(), SDL_GetPerformanceFrequency());
    clock_->advance(SDL_GetPerformanceCounter());
    return true;
}

// Input gathered since the last step goes to the next one, all of it and in order.
double BrowserLoop::runSteps(int steps, double& inPilot) {
    game::Game& game = session_->game();
    double inFrames = 0;
    for (int i = 0; i < steps && !game.ended(); ++i) {
        engine::FrameInput in = std::move(pending_);
        pending_.events.clear();
        if (autopilot_) {
            const double t = emscripten_get_now();
            autopilot_(game, in);
            inPilot += emscripten_get_now() - t;
        }
        recorder_->record(static_cast<long>(game.frameNumber() + 1), in);
        const double t = emscripten_get_now();
        game.runFrame(in);
        inFrames += emscripten_get_now() - t;
        if (game.room() != room_) {
            room_ = game.room();
            if (holdForPacks()) break;
        }
    }
    return inFrames;
}

int BrowserLoop::selectedLevel() const {
    return std::clamp(game::startUpVars(session_->game().state()).lastBackground, 1, 5);
}

// A run needs its level's pictures and the run's own (characters, hazards, the HUD, the
// effects); the menus beyond the title need the rest of the shared pages and the shop's. Pack
// names as in web/pack_streams.mjs.
std::vector<std::string> BrowserLoop::packsOfRoom() const {
    const engine::RoomDef* room = session_->game().room();
    if (!room || room == &game::rm_boot() || room == &game::rm_start()) return {};
    if (room == &game::rm_game()) return {"run", "level" + std::to_string(selectedLevel())};
    return {"menus"};
}

bool BrowserLoop::holdForPacks() {
    // The level's music comes next, right behind what the run waits for (asked for after it).
    if (session_->game().room() == &game::rm_game())
        engine::browser::page::wantPack("music" + std::to_string(selectedLevel()), true);
    awaited_.clear();
    for (std::string& p : packsOfRoom())
        if (!engine::browser::page::packReady(p)) awaited_.push_back(std::move(p));
    if (awaited_.empty()) return false;
    ++holds_;
    for (const std::string& p : awaited_)
        engine::browser::page::wantPack(p, true);
    engine::browser::page::showWaiting(true);
    return true;
}

bool BrowserLoop::packsCame() {
    std::erase_if(awaited_, [](const std::string& p) { return engine::browser::page::packReady(p); });
    if (!awaited_.empty()) return false;
    engine::browser::page::showWaiting(false);
    // The wait is no stall to catch up on: the room's first step comes now.
    clock_->advance(SDL_GetPerformanceCounter());
    return true;
}

void BrowserLoop::iterate() {
    game::Game& game = session_->game();
    const double t0 = emscripten_get_now();
    session_->pollInput(pending_);
    backend_->pollSound();
    if (!awaited_.empty() && !packsCame()) {
        clock_->advance(SDL_GetPerformanceCounter()); // held: the time is not owed to the room
        return;
    }
    clock_->setRate(game.stepRate());
    const int steps = clock_->advance(SDL_GetPerformanceCounter());
    double inPilot = 0;
    const double inFrames = runSteps(steps, inPilot);
    if (game.ended()) {
        // The game's own way out: the page keeps its last frame.
        emscripten_cancel_main_loop();
        return;
    }
    const double t1 = emscripten_get_now();
    std::string error;
    // The page is called at the display's rate: with smooth motion each instance is drawn where it
    // stands between its last two steps, as in the window.
    const double fraction = game.preferences().smoothMotion ? clock_->stepFraction() : 1.0;
    if (!session_->draw(fraction, error)) note(error);
    const double t2 = emscripten_get_now();
    // The first frame drawn after a logic step is the first the player sees (the title): the
    // page takes its loading bar down then.
    if (game.frameNumber() > 0 && ++presents_ == 1) {
        engine::browser::page::firstFrameShown();
        // The title's start button leads to the selected level: its pack comes first.
        engine::browser::page::wantPack("level" + std::to_string(selectedLevel()), false);
    }
    times_.add({static_cast<float>(inFrames), static_cast<float>(t1 - t0 - inFrames),
                static_cast<float>(t2 - t1), steps, static_cast<float>(inPilot)});
    if (game.watch().watching() != watching_) {
        watching_ = !watching_;
        engine::browser::page::watching(watching_);
    }
}

void BrowserLoop::back() {
    using T = engine::InputEvent::Type;
    for (const T type : {T::KeyDown, T::KeyUp}) {
        engine::InputEvent e;
        e.type = type;
        e.key = engine::keys::Back;
        pending_.events.push_back(e);
    }
}

std::string BrowserLoop::stateJson() {
    nlohmann::ordered_json j;
    j["seed"] = seed_;
    j["frame"] = session_->game().frameNumber();
    j["state"] = dumpState(session_->game());
    j["timeline"] = recorder_->text();
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string BrowserLoop::statusJson() {
    game::Game& game = session_->game();
    nlohmann::ordered_json j;
    j["frame"] = game.frameNumber();
    j["room"] = game.room() ? nlohmann::ordered_json(game.room()->name) : nlohmann::ordered_json();
    j["paused"] = engine::Pause::paused(game);
    j["sound"] = backend_->soundDeviceOpen();
    j["flushes"] = backend_->browserStorage().flushes();
    j["held"] = !awaited_.empty();
    j["holds"] = holds_;
    j["awaitedPages"] = backend_->awaitedPages();
    j["awaitedSounds"] = backend_->awaitedSounds();
    nlohmann::ordered_json turns = nlohmann::ordered_json::array();
    for (const TurnTimes::Turn& t : times_.turns)
        turns.push_back({t.frames, t.other, t.draw, t.steps, t.pilot});
    j["turns"] = std::move(turns);
    return j.dump();
}

BrowserLoop* theLoop = nullptr; // the page's one game, for its frame callback

void turn() {
    theLoop->iterate();
}

} // namespace

int runInteractive(const Options& opts, const char* argv0) {
    // The loop outlives this call: the page calls it back for as long as it is open.
    static BrowserLoop loop(opts);
    if (!loop.open(argv0)) return 1;
    theLoop = &loop;
    emscripten_set_main_loop(turn, 0, 1); // each animation frame; does not return
    return 0;
}

} // namespace app

// What the page calls (web/page.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE void ovra_page_tapped() {
    if (app::theLoop) app::theLoop->tapped();
}

EMSCRIPTEN_KEEPALIVE void ovra_page_back() {
    if (app::theLoop) app::theLoop->back();
}

EMSCRIPTEN_KEEPALIVE void ovra_autoplay(int on) {
    if (app::theLoop) app::theLoop->autoplay(on != 0);
}

EMSCRIPTEN_KEEPALIVE const char* ovra_state_json() {
    static std::string reply;
    reply = app::theLoop ? app::theLoop->stateJson() : "null";
    return reply.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* ovra_status_json() {
    static std::string reply;
    reply = app::theLoop ? app::theLoop->statusJson() : "null";
    return reply.c_str();
}

} // extern "C"
