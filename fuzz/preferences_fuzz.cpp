// Fuzzes the reading of the player's preferences file: any bytes give preferences within their
// ranges (volumes 0 to 1, a window size of both sides or none), and the preferences read, written
// into the same file and read again, are the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/ini_store.hpp"
#include "save/preferences.hpp"

namespace {

bool inRange(const game::Preferences& p) {
    const auto volume = [](double v) { return std::isfinite(v) && v >= 0 && v <= 1; };
    if (!volume(p.musicVolume) || !volume(p.effectsVolume)) return false;
    if ((p.windowWidth == 0) != (p.windowHeight == 0)) return false;
    if (p.windowWidth != 0 &&
        (p.windowWidth < game::kMinWindowWidth || p.windowHeight < game::kMinWindowHeight))
        return false;
    return p.windowWidth <= 16384 && p.windowHeight <= 16384;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    engine::IniStore ini = engine::IniStore::parse(input);
    const game::Preferences read = game::readPreferences(ini);
    if (!inRange(read)) std::abort();
    game::writePreferences(ini, read);
    const engine::IniStore back = engine::IniStore::parse(ini.toText());
    if (!(game::readPreferences(back) == read)) std::abort();
    return 0;
}
