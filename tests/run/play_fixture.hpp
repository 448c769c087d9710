#pragma once
// A run with the field cleared for hazards and pickups: no column pieces, the obstacle
// controller standing but with its timers off, a player past the first-run help, and services
// that remember the analytics events. `hover` keeps the balloon at one height so it neither
// leaves the room nor drifts away from what a test puts in its path.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/input_driver.hpp"
#include "engine/particles.hpp"
#include "run/o_balloon.hpp"
#include "run/obstacles/o_ctr_obst.hpp"
#include "run/pickups/o_ctr_QM.hpp"
#include "run/pieces/o_column01.hpp"
#include "run/run_fixture.hpp"
#include "stages/effects/o_floating_text.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_vars.hpp"

namespace play_support {

class AnalyticsServices : public testing_support::FakeServices {
public:
    void analyticsEvent(std::string_view category, std::string_view action) override {
        events.emplace_back(std::string(category), std::string(action));
    }
    std::vector<std::pair<std::string, std::string>> events;
};

struct PlayFixture : run_support::RunFixture {
    static constexpr double kHoverY = 300;
    AnalyticsServices analytics;

    game::Game& quietRun(int level, std::uint64_t seed = 3) {
        bootWithArt(seed);
        game->setServices(&analytics);
        startUpVars(g()).highScore = 10; // past the help, still shown the first bird's warning
        startRun(level);
        game->destroyAll<game::o_column01>();
        game->forEach<game::o_ctr_obst>([](game::o_ctr_obst& c) { c.alarm.fill(-1); });
        if (!game->exists<game::o_ctr_QM>()) game->create<game::o_ctr_QM>(0, 0);
        pin();
        return *game;
    }
    // Runs n frames with the balloon put back at (its x, y) before each, while the run lasts.
    void hover(int n, double y = kHoverY) {
        for (int i = 0; i < n; ++i) {
            pin(y);
            frames(1);
        }
    }
    void pin(double y = kHoverY) {
        if (game::o_balloon* b = balloon(); b && !runVars(g()).isGameOver) b->y = y;
    }
    // Creates T where the hovering balloon will be when the next frame's contacts are looked at.
    template <class T> T& onBalloon() {
        const game::o_balloon* b = balloon();
        return game->create<T>(b->x, kHoverY + b->iVspeed);
    }
    int soundPlays(const std::string& name) const { return audio.count(name); }
    int hits(const std::string& action) const {
        int n = 0;
        for (const auto& e : analytics.events)
            n += e.first == "Hit" && e.second == action ? 1 : 0;
        return n;
    }
    std::size_t particlesAbove() {
        const engine::ParticleSystem* ps = engine::ParticleSystem::find(*game, engine::EffectLayer::Above);
        return ps ? ps->count() : 0;
    }
    std::vector<const game::o_floating_text*> floatingTexts() {
        std::vector<const game::o_floating_text*> out;
        game->forEach<game::o_floating_text>([&](game::o_floating_text& t) { out.push_back(&t); });
        return out;
    }
    bool drawnText(const std::string& part) const {
        return !testing_support::drawnTexts(*game, [&](std::string_view t) {
                    return t.find(part) != t.npos;
                }).empty();
    }
};

} // namespace play_support
