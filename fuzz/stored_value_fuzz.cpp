// Fuzzes the stored-value reader: a settings file as found, read by every reader the game and
// the save inspector use. Reading never fails and never gives a negative count; a value read
// is written back in its stored form and reads again as the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/ini_store.hpp"
#include "save/cipher.hpp"
#include "save/settings_file.hpp"

namespace {

constexpr game::StoredForm kForm{"Bq7vLm2xRt9", "Kp4sWz8Yd", false};

void roundTrip(game::Count v, game::Markers m, const std::string& key) {
    const std::string stored = game::encodeStored(v, m.open, m.close, key, false);
    if (game::extractNum(m.open, m.close, stored, key, false) != v) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const engine::IniStore ini = engine::IniStore::parse(input);
    const std::string key = game::joinKey(kForm.fun1, kForm.fun2);

    const game::Count high = game::readHighScore(ini, kForm);
    if (high < 0 || high > game::kHighScoreLimit) std::abort();
    const game::Count coins = game::readCoins(ini, kForm);
    if (coins < 0) std::abort();
    roundTrip(coins, game::kCoinsMarkers, key);
    for (int level = 1; level <= 5; ++level) {
        if (const auto best = game::readLevelBest(ini, level, kForm)) {
            if (best->bestCoins < 0 || best->bestStars < 0) std::abort();
            roundTrip(best->bestCoins, game::kBestCoinsMarkers, key);
            roundTrip(best->bestStars, game::kStarsMarkers, key);
        }
    }
    const int selected = game::readSelectedLevel(ini, 5);
    if (selected < 1 || selected > 5) std::abort();
    (void)game::readLastUnlocked(ini);
    (void)game::readSoundSettings(ini);
    (void)game::readBought(ini, 1);
    (void)game::readSelectedCharRaw(ini);

    // The whole input as one stored value, in both forms.
    for (const game::Markers m : {game::kHighScoreMarkers, game::kStarsMarkers}) {
        (void)game::extractNum(m.open, m.close, input, key, false);
        (void)game::extractNum(m.open, m.close, input, key, true);
    }
    return 0;
}
