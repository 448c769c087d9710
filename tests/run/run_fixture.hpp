#pragma once
// A booted game with the real sprite atlas, ready to start runs of any level: the level is
// selected through the save store, as the level select would, and the game room entered.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input_driver.hpp"
#include "engine/sprite.hpp"
#include "run/o_balloon.hpp"
#include "startup/game_fixture.hpp"
#include "startup/rooms.hpp"
#include "startup/store.hpp"

namespace run_support {

// The atlas the build made, loaded once for all tests.
inline std::shared_ptr<const engine::SpriteAtlas> testAtlas() {
    static const std::shared_ptr<const engine::SpriteAtlas> atlas = [] {
        std::string error;
        std::shared_ptr<const engine::SpriteAtlas> a = engine::SpriteAtlas::load(OVRA_TEST_DATA_DIR, error);
        if (!a) ADD_FAILURE() << "no sprite atlas: " << error;
        return a;
    }();
    return atlas;
}

// Services that also remember screen views, events and ads.
class RunServices : public testing_support::FakeServices {
public:
    void analyticsScreen(std::string_view name) override { screens.emplace_back(name); }
    void analyticsEvent(std::string_view category, std::string_view action) override {
        events.push_back(std::string(category) + "/" + std::string(action));
    }
    void adsShowInterstitial() override { ads.emplace_back("interstitial"); }
    void adsPreloadInterstitial() override { ads.emplace_back("preload interstitial"); }
    void adsShowRewarded() override { ads.emplace_back("rewarded"); }
    void adsPreloadRewarded() override { ads.emplace_back("preload rewarded"); }
    void messageBox(std::string_view text) override { boxes.emplace_back(text); }
    std::vector<std::string> screens, events, ads, boxes;
};

struct RunFixture : testing_support::GameFixture {
    RunServices runServices;
    ~RunFixture() {
        if (game) game->setServices(nullptr); // the services go before the game does
    }

    // Makes the game with the atlas and a seed, runs start-up and the move to the title.
    game::Game& bootWithArt(std::uint64_t seed = 1, engine::Platform platform = engine::Platform::Desktop,
                            bool network = false) {
        make(platform, network);
        runServices.setPlatform(platform);
        runServices.setNetwork(network);
        game->setServices(&runServices);
        game->setAtlas(testAtlas());
        game->seed(seed);
        game->begin();
        game->runFrame({});
        return *game;
    }
    // Selects the level and enters the game room; afterwards the run's first frame has not run yet.
    void startRun(int level) {
        game::saveSelLevel(*game, level);
        game->gotoRoom(game::rm_game());
        game->runFrame({});
        ASSERT_EQ(game->room()->name, "rm_game");
    }
    // Runs n frames; the touch is held in every one of them while `hold` is set.
    void frames(int n, bool hold = false) {
        for (int i = 0; i < n; ++i) {
            engine::FrameInput in;
            if (hold != game->touchHeld()) {
                in.events.push_back(testing_support::touchEvent(
                    hold ? engine::InputEvent::Type::TouchDown : engine::InputEvent::Type::TouchUp, 300,
                    560)); // nowhere near a button
            }
            game->runFrame(in);
        }
    }
    // Runs n frames keeping the balloon about a height: held while it is above it.
    void hover(int n, double height = 300) {
        for (int i = 0; i < n; ++i) {
            const game::o_balloon* b = balloon();
            frames(1, b && b->y < height);
        }
    }
    game::o_balloon* balloon() { return game->first<game::o_balloon>(); }
    game::GlobalState& g() { return game->state(); }
};

} // namespace run_support
