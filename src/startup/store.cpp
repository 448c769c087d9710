/*
 * Carries progress and preferences between the game's state and the settings file, and looks after
 * the high score and the title music. Each access opens the file through saves() and holds it in a
 * local until its scope ends. Coins, scores and stars are encoded by stored() on the way out and
 * read back with the same storedForm, so both sides agree on the keys; level numbers, switches and
 * the chosen character are written as plain numbers.
 */
#include "startup/store.hpp"

#include <string>

#include "save/cipher.hpp"
#include "save/settings_file.hpp"
#include "startup/game.hpp"
#include "startup/global_state.hpp"
#include "startup/levels/levels.hpp"
#include "startup/levels/o_Level.hpp"

namespace game {

// The key pieces come from the state, so start-up must have set them before any encoded value is
// read or written.
StoredForm storedForm(Game& game) {
    const GlobalState& g = game.state();
    return StoredForm{g.fun1, g.fun2, game.saves().inBrowser()};
}

namespace {

// Leaderboard identifiers of the two phone platforms.
constexpr std::string_view kLeaderboardIos = "ovra_balloon_highscore_ios";
constexpr std::string_view kLeaderboardAndroid = "ovra_balloon_highscore_android";

constexpr std::string_view kTitleMusic = "snd_start_screen01";

// Scores from this many points on are posted.
constexpr int kMinPostedScore = 20;

// The markers differ by kind of value, so a reader has to use the pair its value was written with.
std::string stored(Game& game, Count value, Markers m) {
    const StoredForm form = storedForm(game);
    return encodeStored(value, m.open, m.close, joinKey(form.fun1, form.fun2), form.inBrowser);
}

// While the table's last slot is still empty, the number of levels stands in for the last level's
// number.
int lastLevelNumber(const GlobalState& g) {
    const o_Level* last = g.Levels[kLevelCount - 1];
    return last ? last->eLevel : kLevelCount;
}

} // namespace

int readSelLevel(Game& game) {
    auto file = game.saves().open();
    return readSelectedLevel(file.ini(), lastLevelNumber(game.state()));
}

void saveSelLevel(Game& game, int level) {
    auto file = game.saves().open();
    file.writeNumber(layout::kTemp, layout::kSelectedLevel, level);
}

// The level goes through getLevelFromEnum first, whereas saveSelLevel writes its number as given.
void saveLastUnlockedLevel(Game& game, int level) {
    auto file = game.saves().open();
    file.writeNumber(layout::kTemp, layout::kLastUnlocked, getLevelFromEnum(level));
}

void unlockLevel(Game& game, int level) {
    saveLastUnlockedLevel(game, level);
    saveSelLevel(game, level);
}

// The three texts are made before the file is opened, and one opening serves all three writes.
void saveLevelData(Game& game, const o_Level& rec) {
    const std::string section = layout::levelSection(rec.eLevel);
    const std::string score = stored(game, rec.bestScore, kBestScoreMarkers);
    const std::string coins = stored(game, rec.bestCoins, kBestCoinsMarkers);
    const std::string stars = stored(game, rec.bestStars, kStarsMarkers);
    auto file = game.saves().open();
    file.writeString(section, layout::kBestScore, score);
    file.writeString(section, layout::kBestCoins, coins);
    file.writeString(section, layout::kBestStars, stars);
}

// Returns 1 when the level's bests were read, or 0 with the record left untouched. The inner block
// lets go of the file before the record is filled.
int loadLevelData(Game& game, o_Level& rec) {
    std::optional<LevelBest> best;
    {
        auto file = game.saves().open();
        best = readLevelBest(file.ini(), rec.eLevel, storedForm(game));
    }
    if (!best) return 0;
    rec.bestScore = best->bestScore;
    rec.bestCoins = best->bestCoins;
    rec.bestStars = best->bestStars;
    return 1;
}

void saveCoins(Game& game, Count coins) {
    const std::string value = stored(game, coins, kCoinsMarkers);
    auto file = game.saves().open();
    file.writeString(layout::kTemp, layout::kCoins, value);
}

Count loadCoins(Game& game) {
    auto file = game.saves().open();
    return readCoins(file.ini(), storedForm(game));
}

void handleHighScore(Game& game) {
    GlobalState& g = game.state();
    engine::Services& services = game.services();
    const engine::Platform platform = services.platform();
    if (platform == engine::Platform::Ios || platform == engine::Platform::Android) {
        // With hits switched off a phone neither posts nor stores: test runs must not reach the
        // leaderboard or the saved best.
        if (g.hitActive == 0) return;
        // A score that equals the best counts too. With a best of 10, a score of 15 is stored
        // below but not posted, as it is under 20; with a best of 25, a score of 25 is both posted
        // and stored.
        if (services.networkAvailable() && g._score >= kMinPostedScore && g._score >= g.highScore) {
            services.leaderboardSignIn();
            if (platform == engine::Platform::Ios)
                services.leaderboardPost(kLeaderboardIos, g._score);
            else if (g.amazonBuild != 1)
                services.leaderboardPost(kLeaderboardAndroid, g._score);
        }
    }
    // Platforms other than the two phones come straight here, so they store a best whatever
    // hitActive says.
    if (g._score >= g.highScore) {
        g.highScore = g._score;
        const std::string value = stored(game, g.highScore, kHighScoreMarkers);
        auto file = game.saves().open();
        file.writeString(layout::kTemp, layout::kHighScore, value);
    }
}

void handleSound(Game& game) {
    GlobalState& g = game.state();
    // Switched back on, the title music plays at the music volume, as the title starts it: at the
    // sound's own gain it would come back twice as loud.
    startTitleMusic(game);
    // With the sound off the call above starts nothing, and this silences what was already
    // playing.
    if (g.soundOn == 0) game.audio().stopAll();
    auto file = game.saves().open();
    file.writeNumber(layout::kSettings, layout::kSoundOn, g.soundOn);
    file.writeNumber(layout::kSettings, layout::kSoundEffectsOn, g.soundEffectsOn);
}

// Does nothing if the music is already playing, so it can be called repeatedly without a second
// copy starting over the first.
void startTitleMusic(Game& game) {
    const GlobalState& g = game.state();
    engine::Audio& audio = game.audio();
    if (g.soundOn == 1 && !audio.isPlaying(kTitleMusic))
        audio.setGain(audio.play(kTitleMusic, 1, true), g.musicVolume);
}

void saveItem(Game& game, int item) {
    if (item < 1) return; // items are numbered from 1
    auto file = game.saves().open();
    file.writeString(layout::kBought, layout::boughtKey(item), layout::kBoughtMark);
}

// Looks for the mark that saveItem leaves under the item's number.
bool readItemBought(Game& game, int item) {
    auto file = game.saves().open();
    return readBought(file.ini(), item);
}

int readSelectedChar(Game& game) {
    auto file = game.saves().open();
    return readSelectedCharRaw(file.ini());
}

void saveSelectedChar(Game& game, int character) {
    auto file = game.saves().open();
    file.writeNumber(layout::kCharacter, layout::kSelectedChar, character);
}

// Takes the switch from the state, so the caller must change it there first.
void saveOffEffects(Game& game) {
    auto file = game.saves().open();
    file.writeNumber(layout::kSettings, layout::kOffEffects, game.state().offEffects);
}

} // namespace game
