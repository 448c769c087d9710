// The save inspector: prints what the game would read from the settings file, and the player's
// records beside it, as JSON. It only reads: it writes nothing and creates no folder.
#include "app/print_save.hpp"

#include <array>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/ini_store.hpp"
#include "save/achievements.hpp"
#include "save/records.hpp"
#include "save/settings_file.hpp"
#include "startup/global_state.hpp"
#include "startup/levels/levels.hpp"
#include "startup/o_room_init.hpp"

namespace app {

namespace {

// The character the title screen applies: an unknown number, or a character that is not
// bought, falls back to the default balloon.
int selectedCharacter(const engine::IniStore& ini) {
    const int sc = game::readSelectedCharRaw(ini);
    if (sc < 0 || sc > 3) return 0;
    // Characters 2 and 3 are the ones for sale, and their purchase entries are numbered one lower,
    // 1 and 2. A stored 3 without entry 2 bought gives 0; a stored 1 needs no purchase and passes
    // through.
    if (sc == 2 && !game::readBought(ini, 1)) return 0;
    if (sc == 3 && !game::readBought(ini, 2)) return 0;
    return sc;
}

// The boards, the totals and the achievements of the records file, as the game reads them.
nlohmann::ordered_json recordsJson(const std::filesystem::path& file) {
    const engine::IniStore ini = engine::IniStore::open(file);
    const game::Records rec = game::readRecords(ini);
    nlohmann::ordered_json out;
    out["runs"] = rec.runs;
    out["coins"] = rec.coins;
    out["powerUps"] = rec.powerUps;
    // Starts as an object so that it prints as {} and not null if nothing is added. Each board
    // gets a key even without runs, with an empty array as its value.
    nlohmann::ordered_json boards = nlohmann::ordered_json::object();
    for (int b = 0; b < game::kBoardCount; ++b) {
        nlohmann::ordered_json runs = nlohmann::ordered_json::array();
        for (const game::RunRecord& r : rec.boards[static_cast<std::size_t>(b)])
            runs.push_back({{"score", r.score},
                            {"coins", r.coins},
                            {"stars", r.stars},
                            {"character", r.character},
                            {"speed", r.speed},
                            {"number", r.number},
                            {"date", r.date}});
        boards[std::string(game::boardSection(b))] = std::move(runs);
    }
    out["boards"] = std::move(boards);
    nlohmann::ordered_json earned = nlohmann::ordered_json::object();
    // Only earned achievements get a key, so one that is missing from the output has not been
    // earned.
    for (int a = 0; a < game::kAchievementCount; ++a)
        if (const auto& e = rec.earned[static_cast<std::size_t>(a)])
            earned[std::string(game::achievementInfo(a).name)] = *e;
    out["achievements"] = std::move(earned);
    // A failed read does not stop the inspector here, as it does for the settings file: the key is
    // added after the other values and the report goes on.
    if (ini.readFailed()) out["unreadable"] = ini.readError();
    return out;
}

} // namespace

int printSave(const Options& opts) {
    const std::filesystem::path file = std::filesystem::path(resolveDataDir(opts)) / game::layout::kFileName;
    const engine::IniStore ini = engine::IniStore::open(file);
    // Checked before anything is printed, so a failed read leaves stdout empty and a script sees
    // only the exit code and the message on stderr.
    if (ini.readFailed()) {
        std::fprintf(stderr, "ovra-balloon: cannot read the settings file %s\n", file.string().c_str());
        return 1;
    }

    // No game is started. This state exists only so that setBuildSettings can fill in fun1 and
    // fun2, which the readers of coins, scores and level bests take as part of `form`.
    game::GlobalState g;
    game::setBuildSettings(g);
    const game::StoredForm form{g.fun1, g.fun2, game::kInBrowser};

    nlohmann::ordered_json out;
    out["coins"] = game::readCoins(ini, form);
    out["highScore"] = game::readHighScore(ini, form);
    out["selectedLevel"] = game::readSelectedLevel(ini, game::kLevelCount);
    // The file's value is an index, turned into a level number by the same conversion as in the
    // loop below, so it can be matched against each entry's "level".
    out["lastUnlockedLevel"] = game::getLevelFromInd(game::readLastUnlocked(ini));
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (int i = 0; i < game::kLevelCount; ++i) {
        const int level = game::getLevelFromInd(i);
        // An empty result means that nothing is stored for the level, which is also how a locked
        // level is recognized below.
        const auto best = game::readLevelBest(ini, level, form);
        nlohmann::ordered_json l;
        l["level"] = level;
        l["name"] = game::kLevelProfiles[static_cast<std::size_t>(i)].name;
        l["unlocked"] = best.has_value() || i == 0; // Desert Town is always open
        // A level without a stored best shows LevelBest's default values, so all entries carry the
        // same keys.
        const game::LevelBest b = best.value_or(game::LevelBest{});
        l["bestScore"] = b.bestScore;
        l["bestCoins"] = b.bestCoins;
        l["bestStars"] = b.bestStars;
        levels.push_back(std::move(l));
    }
    out["levels"] = std::move(levels);
    out["bought"] = {{"umbrellaGirl", game::readBought(ini, 1)}, {"helicopter", game::readBought(ini, 2)}};
    // The character after the fallback rules, which may differ from the number in the file.
    out["selectedCharacter"] = selectedCharacter(ini);
    const game::SoundSettings sound = game::readSoundSettings(ini);
    out["soundOn"] = sound.soundOn;
    out["soundEffectsOn"] = sound.soundEffectsOn;
    out["offEffects"] = sound.offEffects;
    out["records"] = recordsJson(file.parent_path() / game::kRecordsFileName);

    // The text is built in full before the single write.
    std::fputs((out.dump(2) + "\n").c_str(), stdout);
    return 0;
}

} // namespace app
