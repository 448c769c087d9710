#pragma once
// A booted game on the title, with the real sprite atlas, audio that keeps account of what plays
// like the desktop mixer, and services that remember every call. Helpers tap controls, press
// keys and find the menus' instances.
#include <gtest/gtest.h>

#include "screens/web_addresses.hpp"

#include <string>
#include <string_view>
#include <vector>

#include "engine/input.hpp"
#include "engine/input_driver.hpp"
#include "run/run_fixture.hpp"
#include "screens/hud_fixture.hpp"
#include "startup/rooms.hpp"

namespace menu_support {

// Real web addresses for as long as it lives (a build given them); the build's placeholders after.
struct RealAddresses {
    RealAddresses() {
        game::webAddresses() = {"https://store.ovra.test/android",
                                "https://store.ovra.test/ios",
                                "https://store.ovra.test/winphone",
                                "https://www.ovra.test",
                                "hello@ovra.test",
                                "https://www.ovra.test/privacy"};
    }
    ~RealAddresses() { game::webAddresses() = saved; }
    game::WebAddresses saved = game::webAddresses();
};

class MenuServices : public testing_support::FakeServices {
public:
    void analyticsScreen(std::string_view name) override { screens.emplace_back(name); }
    void analyticsEvent(std::string_view category, std::string_view action) override {
        events.push_back(std::string(category) + "/" + std::string(action));
    }
    void adsInit(std::string_view key) override { ads.push_back("init " + std::string(key)); }
    void adsPreloadInterstitial() override { ads.emplace_back("preload interstitial"); }
    void adsPreloadRewarded() override { ads.emplace_back("preload rewarded"); }
    bool leaderboardSignedIn() const override { return signedIn; }
    void leaderboardShow() override { shown.emplace_back("leaderboard"); }
    void achievementsShow() override { shown.emplace_back("achievements"); }
    void openUrl(std::string_view url) override { urls.emplace_back(url); }
    void setGameSize(int w, int h) override { gameSizes.emplace_back(w, h); }
    bool fullscreen() const override { return full; }
    void setFullscreen(bool on) override { full = on; }

    std::vector<std::string> screens, events, ads, shown, urls;
    std::vector<std::pair<int, int>> gameSizes;
    bool signedIn = false;
    bool full = false;
};

// Audio that also keeps the master gains it was given.
class MenuAudio : public hud_support::MixerAudio {
public:
    void setBusGain(engine::AudioBus bus, double gain) override {
        (bus == engine::AudioBus::Music ? musicBus : effectsBus) = gain;
    }
    double musicBus = 1, effectsBus = 1;
};

struct MenuFixture : testing_support::GameFixture {
    MenuServices menuServices;
    MenuAudio mixer;

    ~MenuFixture() {
        if (game) game->setServices(nullptr), game->setAudio(nullptr);
    }

    // Boots onto the title. `prepare` may edit the settings file first (a player's progress).
    game::Game& bootMenu(engine::Platform platform = engine::Platform::Desktop, bool network = false,
                         std::filesystem::path preferences = {}) {
        menuServices.setPlatform(platform);
        menuServices.setNetwork(network);
        game = std::make_unique<game::Game>(game::GameConfig{dir.path(), std::move(preferences)});
        game->setServices(&menuServices);
        game->setAudio(&mixer);
        game->setTrace(&trace);
        game->setAtlas(run_support::testAtlas());
        game->seed(1);
        game->begin();
        game->runFrame({});
        EXPECT_EQ(roomName(), "rm_start");
        return *game;
    }

    std::string roomName() const { return game->room() ? game->room()->name : ""; }
    game::GlobalState& g() { return game->state(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            game->runFrame({});
    }
    // Runs frames until the room is `name` (at most `limit`); true when it got there.
    bool until(std::string_view name, int limit = 120) {
        for (int i = 0; i < limit && roomName() != name; ++i)
            game->runFrame({});
        return roomName() == name;
    }
    static engine::InputEvent touch(engine::InputEvent::Type type, double x, double y) {
        return testing_support::touchEvent(type, x, y);
    }
    // A quick tap: press and release within one frame.
    void tap(double x, double y) { testing_support::tap(*game, x, y); }
    void tapOn(const engine::Instance& i) {
        const engine::Rect b = i.bbox();
        tap((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    }
    void moveTo(double x, double y) { testing_support::moveTo(*game, x, y); }
    void key(int code) { testing_support::keyTap(*game, code); }
    template <class T> T& one() {
        T* p = game->first<T>();
        EXPECT_NE(p, nullptr) << T::staticType()->name;
        return *p;
    }
    int plays(std::string_view sound) const { return mixer.count(sound); }
    // Commands of the last drawn frame with this text.
    std::vector<engine::DrawCmd> texts(std::string_view text) const {
        return testing_support::drawnCopies(*game, text);
    }
};

} // namespace menu_support
