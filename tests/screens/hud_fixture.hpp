#pragma once
// A booted game with the built sprite atlas, in a room that holds the run's HUD and a stand-in
// for the play (an instance that counts its steps and alarms), with audio that behaves like the
// desktop mixer: pausing holds every playing sound, a second pause before a resume does nothing,
// and sounds started while paused play at once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input.hpp"
#include "engine/input_driver.hpp"
#include "engine/sprite.hpp"
#include "run/run_hud.hpp"
#include "screens/hud/hud.hpp"
#include "startup/game_fixture.hpp"

namespace hud_support {

// The built atlas with a plain square standing in for any of the HUD's pictures it lacks, so the
// buttons can be touched whatever art has landed.
inline std::shared_ptr<const engine::SpriteAtlas> hudAtlas() {
    static const std::shared_ptr<const engine::SpriteAtlas> atlas = [] {
        std::string error;
        std::shared_ptr<engine::SpriteAtlas> built = engine::SpriteAtlas::load(OVRA_TEST_DATA_DIR, error);
        auto a =
            built ? std::make_shared<engine::SpriteAtlas>(*built) : std::make_shared<engine::SpriteAtlas>();
        if (!built) ADD_FAILURE() << "no sprite atlas: " << error;
        for (const char* name :
             {"spr_pause", "spr_back_main", "spr_numCoins", "spr_hand", "spr_speechBubble", "spr_restart",
              "spr_restart_small", "spr_nextLevel", "spr_nextLevel_small", "spr_start_btn"}) {
            if (a->find(name)) continue;
            engine::SpriteInfo s;
            s.name = name;
            s.width = s.height = 48;
            s.originX = s.originY = 24;
            s.mask = {0, 0, 48, 48};
            s.frames.resize(2);
            a->add(s);
        }
        return a;
    }();
    return atlas;
}

struct Voice {
    std::string name;
    bool loop = false;
    bool live = true;
    bool paused = false;
};

class MixerAudio : public engine::SilentAudio {
public:
    engine::SoundHandle play(std::string_view sound, double, bool loop) override {
        voices.push_back({std::string(sound), loop, true, false});
        return static_cast<engine::SoundHandle>(voices.size());
    }
    void stopAll() override {
        for (auto& v : voices)
            v.live = false;
    }
    bool isPlaying(std::string_view sound) const override {
        for (const auto& v : voices)
            if (v.live && v.name == sound) return true;
        return false;
    }
    void pauseAll() override {
        ++pauses;
        if (paused_) return;
        paused_ = true;
        for (auto& v : voices)
            v.paused = v.paused || v.live;
    }
    void resumeAll() override {
        ++resumes;
        if (!paused_) return;
        paused_ = false;
        for (auto& v : voices)
            v.paused = false;
    }
    // The latest play of the sound; nullptr when it never played.
    const Voice* voice(std::string_view name) const {
        for (auto it = voices.rbegin(); it != voices.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
    int count(std::string_view name) const {
        int n = 0;
        for (const auto& v : voices)
            n += v.name == name ? 1 : 0;
        return n;
    }
    bool mixerPaused() const { return paused_; }
    std::vector<Voice> voices;
    int pauses = 0, resumes = 0;

private:
    bool paused_ = false;
};

// Stands in for the play: it counts what it is told, so a test sees what the pause holds.
class o_test_play : public game::GameObject {
    OVRA_OBJECT(o_test_play, game::GameObject)
public:
    void onCreate() override { alarm[0] = 1; }
    void onStep() override { ++steps; }
    void onAlarm(int) override {
        ++alarms;
        alarm[0] = 1;
    }
    void onDraw(engine::Draw& d) override {
        d.setColor(engine::colors::red);
        d.rect(x, y, x + 10, y + 10, false);
        d.setColor(engine::colors::white);
    }
    int steps = 0, alarms = 0;
};

inline const engine::RoomDef& hudRoom() {
    static const engine::RoomDef room = [] {
        engine::RoomDef r;
        r.name = "rm_hud_test";
        r.place<o_test_play>(100, 300);
        game::placeRunHud(r);
        return r;
    }();
    return room;
}

struct HudFixture : testing_support::GameFixture {
    MixerAudio mixer;

    game::Game& bootHud(engine::Platform platform = engine::Platform::Desktop) {
        make(platform, false);
        game->setAtlas(hudAtlas());
        game->setAudio(&mixer);
        game->begin();
        game->runFrame({});
        game->gotoRoom(hudRoom());
        game->runFrame({});
        return *game;
    }
    void frames(int n, engine::FrameInput in = {}) {
        for (int i = 0; i < n; ++i)
            game->runFrame(i == 0 ? in : engine::FrameInput{});
    }
    static engine::InputEvent touch(engine::InputEvent::Type type, double x, double y) {
        return testing_support::touchEvent(type, x, y);
    }
    // A tap (press and release in the same frame) at a point.
    void tap(double x, double y) { testing_support::tap(*game, x, y); }
    void press(double x, double y) { testing_support::press(*game, x, y); }
    void release(double x, double y) { testing_support::release(*game, x, y); }
    void key(int code) { testing_support::keyTap(*game, code); }
    void suspend() { testing_support::suspend(*game); }
    template <class T> T& one() {
        T* p = game->first<T>();
        EXPECT_NE(p, nullptr);
        return *p;
    }
    game::GlobalState& g() { return game->state(); }
    // Commands of the last drawn frame with this text.
    std::vector<engine::DrawCmd> texts(std::string_view text) const {
        return testing_support::drawnCopies(*game, text);
    }
};

} // namespace hud_support
