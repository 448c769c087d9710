#pragma once
// A game on a temporary settings folder, with services and audio that remember what was asked,
// and a trace that keeps every event. Shared by the start-up and save tests.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/ini_store.hpp"
#include "save/cipher.hpp"
#include "save/settings_file.hpp"
#include "startup/game.hpp"
#include "startup/o_room_init.hpp"

namespace testing_support {

class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("ovra-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        // Undo any permission the test took away, so the folder can be removed.
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct Post {
    std::string board;
    double score;
};

class FakeServices : public engine::QuietServices {
public:
    void analyticsInit(std::string_view id) override { analyticsInits.emplace_back(id); }
    void leaderboardSignIn() override { ++signIns; }
    void leaderboardPost(std::string_view board, double score) override {
        posts.push_back({std::string(board), score});
    }
    std::vector<std::string> analyticsInits;
    int signIns = 0;
    std::vector<Post> posts;
};

struct Play {
    std::string sound;
    double priority;
    bool loop;
};

class FakeAudio : public engine::SilentAudio {
public:
    engine::SoundHandle play(std::string_view sound, double priority, bool loop) override {
        plays.push_back({std::string(sound), priority, loop});
        playing.emplace_back(sound);
        return static_cast<engine::SoundHandle>(plays.size());
    }
    void stopAll() override {
        ++stopAlls;
        playing.clear();
    }
    bool isPlaying(std::string_view sound) const override {
        for (const auto& s : playing)
            if (s == sound) return true;
        return false;
    }
    int count(std::string_view sound) const {
        int n = 0;
        for (const Play& p : plays)
            n += p.sound == sound ? 1 : 0;
        return n;
    }
    std::vector<Play> plays;
    std::vector<std::string> playing;
    int stopAlls = 0;
};

class RecordingTrace : public engine::TraceSink {
public:
    void write(const nlohmann::ordered_json& e) override { events.push_back(e); }
    std::vector<nlohmann::ordered_json> settingsWrites() const {
        std::vector<nlohmann::ordered_json> out;
        for (const auto& e : events)
            if (e.value("event", "") == "settings-write") out.push_back(e);
        return out;
    }
    std::vector<nlohmann::ordered_json> events;
};

// The build's key, as the game joins it.
inline std::string buildKey() {
    return game::buildKey();
}

// A value in its stored form, enciphered with the build's key.
inline std::string storedValue(game::Count value, game::Markers m) {
    return game::encodeStored(value, m.open, m.close, buildKey(), false);
}

struct GameFixture {
    TempDir dir;
    FakeServices services;
    FakeAudio audio;
    RecordingTrace trace;
    std::unique_ptr<game::Game> game;

    std::filesystem::path file() const { return dir.path() / "ovra_balloon_20.ovra"; }

    // Makes the game without starting it.
    game::Game& make(engine::Platform platform = engine::Platform::Desktop, bool network = false) {
        services.setPlatform(platform);
        services.setNetwork(network);
        game = std::make_unique<game::Game>(game::GameConfig{dir.path()});
        game->setServices(&services);
        game->setAudio(&audio);
        game->setTrace(&trace);
        return *game;
    }
    // Makes the game, runs start-up and the first frame (the move to the title room).
    game::Game& boot(engine::Platform platform = engine::Platform::Desktop, bool network = false) {
        make(platform, network);
        game->begin();
        game->runFrame({});
        return *game;
    }

    // Edits the settings file directly, as a player or an older version would have left it. A
    // game already made reads it again at its next access (it keeps the file in memory).
    void edit(const std::function<void(engine::IniStore&)>& fn) const {
        engine::IniStore ini = engine::IniStore::open(file());
        fn(ini);
        ASSERT_TRUE(ini.close());
        if (game) game->saves().reload();
    }
    std::string read(std::string_view section, std::string_view key,
                     std::string_view def = "<missing>") const {
        return engine::IniStore::open(file()).readString(section, key, def);
    }
    bool hasSection(std::string_view section) const {
        return engine::IniStore::open(file()).sectionExists(section);
    }
    void writeRaw(const std::string& bytes) const {
        std::ofstream(file(), std::ios::binary) << bytes;
        if (game) game->saves().reload();
    }
    std::string readRaw() const {
        std::ifstream in(file(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

} // namespace testing_support
