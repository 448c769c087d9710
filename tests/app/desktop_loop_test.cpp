// The window game as a player starts it, on SDL's offscreen video driver (asked for by name, so it
// counts as a display): the autopilot plays in the window, and --fullscreen / --windowed leave the
// saved choice alone unless the player switches. Each session runs in real time, a few seconds.
#include <gtest/gtest.h>

#include <SDL.h>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "app/desktop_loop.hpp"
#include "save/preferences.hpp"
#include "startup/game.hpp"
#include "startup/game_fixture.hpp"
#include "startup/rooms.hpp"

namespace {

using testing_support::TempDir;

// An environment variable set for the life of the object, then put back.
class Env {
public:
    Env(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~Env() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    Env(const Env&) = delete;
    Env& operator=(const Env&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The sound device's libraries (SDL2_mixer and what it opens, loaded and let go at run time) keep
// a few allocations that the leak checker of sanitizer builds can only see as coming from a
// library no longer there. It does not check a process that played a window game (CTest runs
// each test in a process of its own, so every other test is checked as before).
bool windowGameRan = false;

// A window game with its own settings and preferences folders, on the offscreen driver.
struct WindowGame {
    TempDir dir;
    Env config{"XDG_CONFIG_HOME", (dir.path() / "config").string()};
    Env video{"SDL_VIDEODRIVER", "offscreen"};
    Env audio{"SDL_AUDIODRIVER", "dummy"};
    // SDL's own software renderer: no GL driver in the process (its threads and the allocations it
    // keeps for good trouble the sanitizer builds' leak checker).
    Env render{"SDL_RENDER_DRIVER", "software"};
    app::Options opts;

    WindowGame() {
        windowGameRan = true;
        opts.dataDir = (dir.path() / "data").string();
        opts.assetsDir = OVRA_TEST_DATA_DIR;
        opts.seed = 3;
    }
    std::filesystem::path preferences() const { return game::defaultPreferencesFile(); }
};

// Stops the session once `done` says so, or after `limit` steps; presses F11 at step `pressAt`.
class Watch final : public app::DesktopWatcher {
public:
    using Done = std::function<bool(game::Game&)>;
    Watch(Done done, long limit, long pressAt = -1)
        : done_(std::move(done)), limit_(limit), pressAt_(pressAt) {}

    void presented(const app::PresentedFrame&) override { ++presents; }
    bool keepGoing() override { return !finished && steps < limit_; }
    void beforeStep(game::Game& game, engine::FrameInput&) override {
        if (++steps == pressAt_) {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = SDLK_F11;
            SDL_PushEvent(&e);
            e.type = SDL_KEYUP;
            SDL_PushEvent(&e);
        }
        finished = finished || done_(game);
    }

    long steps = 0;
    int presents = 0;
    bool finished = false;

private:
    Done done_;
    long limit_, pressAt_;
};

} // namespace

TEST(DesktopLoop, AutoplayInAWindowPlaysARun) {
    WindowGame w;
    w.opts.autoplay = true;
    // Into a run, and still flying in it a second later.
    long inRun = 0;
    Watch watch(
        [&inRun](game::Game& g) {
            inRun = g.room() == &game::rm_game() ? inRun + 1 : 0;
            return inRun > 30;
        },
        30 * 30);
    ASSERT_EQ(app::runDesktop(w.opts, "ovra-balloon", &watch), 0);
    EXPECT_TRUE(watch.finished) << "no run after " << watch.steps << " steps";
    EXPECT_GT(watch.presents, 0);
}

TEST(DesktopLoop, FullscreenFlagsKeepTheSavedChoiceUnlessThePlayerSwitches) {
    struct Case {
        bool saved;
        std::optional<bool> flag;
        bool pressF11;
        bool savedAfter;
    };
    const Case cases[] = {
        {true, false, false, true},        // --windowed once: still fullscreen next time
        {false, true, false, false},       // --fullscreen once: still windowed next time
        {false, false, true, true},        // --windowed, then F11: the player chose fullscreen
        {true, true, true, false},         // --fullscreen, then F11: the player chose a window
        {false, std::nullopt, true, true}, // no flag: the window's state, as always
    };
    for (const Case& c : cases) {
        WindowGame w;
        game::Preferences prefs;
        prefs.fullscreen = c.saved;
        ASSERT_TRUE(game::savePreferences(w.preferences(), prefs));
        w.opts.fullscreen = c.flag;
        Watch watch([](game::Game&) { return false; }, 20, c.pressF11 ? 5 : -1);
        ASSERT_EQ(app::runDesktop(w.opts, "ovra-balloon", &watch), 0);
        EXPECT_EQ(game::loadPreferences(w.preferences()).fullscreen, c.savedAfter)
            << "saved " << c.saved << ", flag " << (c.flag ? int(*c.flag) : -1) << ", F11 " << c.pressF11;
    }
}

#if defined(__SANITIZE_ADDRESS__)
// Asked by the leak checker before its check at exit (see windowGameRan).
extern "C" int __lsan_is_turned_off() {
    return windowGameRan ? 1 : 0;
}
#endif
