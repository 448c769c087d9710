// The data the build made from assets/: the sprites, fonts and sounds the game loads by name.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>

#include "synth/loudness.hpp"
#include "synth/recipe.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path kData = OVRA_TEST_DATA_DIR;

nlohmann::json readJson(const fs::path& p) {
    std::ifstream in(p);
    EXPECT_TRUE(in) << "missing " << p;
    return nlohmann::json::parse(in, nullptr, false);
}

TEST(BuiltAssets, TheAtlasIndexesEveryFrameOnAnExistingPage) {
    auto doc = readJson(kData / "atlas.json");
    ASSERT_TRUE(doc.is_object());
    const double scale = doc["scale"];
    ASSERT_GE(scale, 1);
    std::vector<std::pair<int, int>> pageSizes;
    for (const auto& p : doc["pages"]) {
        fs::path page = kData / p.get<std::string>();
        ASSERT_TRUE(fs::exists(page)) << page;
        std::ifstream in(page, std::ios::binary);
        unsigned char h[24];
        in.read(reinterpret_cast<char*>(h), 24);
        auto be32 = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
        // The size stands in the header: after "qoif" in a QOI file, in the IHDR chunk of a PNG.
        const bool qoi = std::string(h, h + 4) == "qoif";
        pageSizes.push_back(qoi ? std::pair{be32(4), be32(8)} : std::pair{be32(16), be32(20)});
    }
    for (const auto& [name, s] : doc["sprites"].items()) {
        ASSERT_FALSE(s["frames"].empty()) << name;
        const double w = s["w"], h = s["h"];
        for (const auto& f : s["frames"]) {
            const auto page = f["page"].get<std::size_t>();
            ASSERT_LT(page, pageSizes.size()) << name;
            EXPECT_LE(f["x"].get<int>() + f["w"].get<int>(), pageSizes[page].first) << name;
            EXPECT_LE(f["y"].get<int>() + f["h"].get<int>(), pageSizes[page].second) << name;
            // The page holds the inked part of the frame, which lies inside the frame.
            const double ox = f["ox"], oy = f["oy"], tw = f["tw"], th = f["th"];
            EXPECT_GE(ox, 0) << name;
            EXPECT_GE(oy, 0) << name;
            EXPECT_LE(ox + tw, w) << name;
            EXPECT_LE(oy + th, h) << name;
            EXPECT_EQ(f["w"].get<int>(), static_cast<int>(tw * scale)) << name;
            EXPECT_EQ(f["h"].get<int>(), static_cast<int>(th * scale)) << name;
            EXPECT_LE(f["vis"][0].get<double>(), f["vis"][1].get<double>()) << name;
            EXPECT_LE(f["vis"][1].get<double>(), w) << name;
        }
    }
}

TEST(BuiltAssets, TheFinishedSpritesHaveTheirSizesFramesAndOrigins) {
    auto doc = readJson(kData / "atlas.json");
    struct Want {
        const char* name;
        double w, h, ox, oy;
        std::size_t frames;
    };
    const Want cases[] = {
        {"spr_balloon", 44, 64, 22, 32, 4}, {"spr_balloonDown", 44, 64, 22, 32, 4},
        {"spr_coin01", 24, 24, 12, 12, 8},  {"spr_start_btn", 120, 120, 60, 60, 8},
        {"bg_desert", 480, 600, 0, 0, 1},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(doc["sprites"].contains(c.name)) << c.name;
        const auto& s = doc["sprites"][c.name];
        EXPECT_EQ(s["w"].get<double>(), c.w) << c.name;
        EXPECT_EQ(s["h"].get<double>(), c.h) << c.name;
        EXPECT_EQ(s["origin"][0].get<double>(), c.ox) << c.name;
        EXPECT_EQ(s["origin"][1].get<double>(), c.oy) << c.name;
        EXPECT_EQ(s["frames"].size(), c.frames) << c.name;
        // Every frame of these is drawn (a blank frame would be a broken template).
        for (const auto& f : s["frames"])
            EXPECT_LT(f["vis"][0].get<double>(), f["vis"][1].get<double>()) << c.name;
    }
}

TEST(BuiltAssets, SpriteFontsHaveOneFramePerCharacterOnOneBaseline) {
    auto doc = readJson(kData / "atlas.json");
    const std::tuple<const char*, std::size_t, double> fonts[] = {
        {"spr_font_score", 11, 30}, {"spr_font_game", 68, 34}, {"spr_font_game_small", 67, 20}};
    for (const auto& [name, frames, height] : fonts) {
        ASSERT_TRUE(doc["sprites"].contains(name)) << name;
        const auto& s = doc["sprites"][name];
        EXPECT_EQ(s["frames"].size(), frames) << name;
        EXPECT_EQ(s["h"].get<double>(), height) << name;
        EXPECT_TRUE(s.contains("baseline")) << name;
    }
    // The game font's last character is the space: empty, but with a width to advance by.
    const auto& space = doc["sprites"]["spr_font_game"]["frames"][67]["vis"];
    EXPECT_EQ(space[0].get<double>(), 0);
    EXPECT_GT(space[1].get<double>(), 4);
    // The score font's 11th frame is a second zero.
    const auto& score = doc["sprites"]["spr_font_score"]["frames"];
    EXPECT_EQ(score[0]["vis"], score[10]["vis"]);
}

struct WavInfo {
    int channels = 0, rate = 0, bits = 0;
    double seconds = 0, peakDb = -200;
    tools::synth::Buffer samples;
};

WavInfo readWav(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
    WavInfo w;
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF") return w;
    auto u16 = [&](std::size_t at) { return b[at] | (b[at + 1] << 8); };
    w.channels = u16(22);
    w.rate = u16(24) | (u16(26) << 16);
    w.bits = u16(34);
    std::size_t n = (b.size() - 44) / 2;
    w.seconds = static_cast<double>(n) / w.rate;
    int peak = 0;
    w.samples.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const int v = static_cast<int16_t>(u16(44 + 2 * i));
        peak = std::max(peak, std::abs(v));
        w.samples[i] = static_cast<float>(v / 32768.0);
    }
    w.peakDb = 20 * std::log10(peak / 32768.0);
    return w;
}

TEST(BuiltAssets, TheAudioIndexNamesEverySoundAndItsFileIsSoundAudio) {
    auto index = readJson(kData / "audio" / "index.json");
    ASSERT_TRUE(index.is_object());
    const std::pair<const char*, bool> wanted[] = {
        {"snd_button", false}, {"snd_coinCollect", false}, {"snd_start_screen01", true}};
    for (const auto& [name, music] : wanted) {
        ASSERT_TRUE(index.contains(name)) << name;
        EXPECT_EQ(index[name]["music"].get<bool>(), music) << name;
    }
    for (const auto& [name, entry] : index.items()) {
        WavInfo w = readWav(kData / "audio" / entry["file"].get<std::string>());
        EXPECT_EQ(w.channels, 1) << name;
        EXPECT_EQ(w.rate, 44100) << name;
        EXPECT_EQ(w.bits, 16) << name;
        EXPECT_LE(w.peakDb, tools::synth::kCeilingDb + 0.01) << name << ": peaks at -1 dBFS at most";
        if (entry["music"].get<bool>()) {
            EXPECT_GE(w.seconds, 30) << name;
            EXPECT_LE(w.seconds, 60) << name;
        } else {
            EXPECT_GT(w.seconds, 0.02) << name;
        }
    }
}

// Every music loop at one loudness and every effect at another, a good deal louder, group by group
// (the figures measured as heard, not as peaks).
TEST(BuiltAssets, MusicAndEffectsEachShareOneLoudnessWithTheEffectsOnTop) {
    auto index = readJson(kData / "audio" / "index.json");
    const fs::path sounds = fs::path(OVRA_ASSETS_DIR) / "sounds";
    std::set<std::string> groups;
    for (const auto& [name, entry] : index.items()) {
        const bool music = entry["music"].get<bool>();
        const WavInfo w = readWav(kData / "audio" / entry["file"].get<std::string>());
        const double lufs = tools::synth::integratedLoudness(w.samples, music);
        if (music) {
            EXPECT_NEAR(lufs, tools::synth::kMusicLoudness, 0.3) << name;
        } else {
            const auto recipe = tools::synth::parseSoundRecipe((sounds / (name + ".txt")).string());
            EXPECT_FALSE(recipe.group.empty()) << name << " belongs to a group of effects";
            groups.insert(recipe.group);
            EXPECT_NEAR(lufs, recipe.loudness.value_or(tools::synth::kEffectLoudness), 0.3) << name;
        }
    }
    EXPECT_GE(groups.size(), 3u);
    EXPECT_GE(tools::synth::kEffectLoudness - tools::synth::kMusicLoudness, 4)
        << "effects clearly over the music";
}

// A loop's end flows into its start: the last and first 200 ms within 6 dB of each other, the
// moments round the seam no quieter than the piece commonly gets (no fade, no gap there), and no
// stretch of digital silence anywhere in it.
TEST(BuiltAssets, EveryMusicLoopGoesRoundWithoutASeam) {
    auto index = readJson(kData / "audio" / "index.json");
    int loops = 0;
    for (const auto& [name, entry] : index.items()) {
        if (!entry["music"].get<bool>()) continue;
        ++loops;
        const WavInfo w = readWav(kData / "audio" / entry["file"].get<std::string>());
        const auto& s = w.samples;
        const std::size_t n200 = tools::synth::toSamples(0.2), n100 = tools::synth::toSamples(0.1);
        ASSERT_GT(s.size(), 10 * n200) << name;
        const double first = tools::synth::rmsDb(s.data(), n200);
        const double last = tools::synth::rmsDb(s.data() + s.size() - n200, n200);
        EXPECT_LE(std::fabs(first - last), 6) << name << ": first " << first << " dB, last " << last << " dB";
        // The seam's 100 ms (50 on either side) against the tenth quietest of its 100 ms stretches.
        std::vector<double> levels;
        for (std::size_t i = 0; i + n100 <= s.size(); i += n100)
            levels.push_back(tools::synth::rmsDb(s.data() + i, n100));
        std::sort(levels.begin(), levels.end());
        tools::synth::Buffer seam(s.end() - static_cast<long>(n100 / 2), s.end());
        seam.insert(seam.end(), s.begin(), s.begin() + static_cast<long>(n100 / 2));
        EXPECT_GE(tools::synth::rmsDb(seam.data(), seam.size()), levels[levels.size() / 10]) << name;
        // Digital silence: 5 ms or more of nothing but zero samples.
        std::size_t run = 0, longest = 0;
        for (std::size_t i = 0; i < 2 * s.size(); ++i) { // round the seam too
            run = s[i % s.size()] == 0.0f ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        EXPECT_LT(longest, tools::synth::toSamples(0.005)) << name << ": " << longest << " silent samples";
    }
    EXPECT_EQ(loops, 6);
}

} // namespace
