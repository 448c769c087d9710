/*
 * Translates key names to codes and back, trying one shared table first and computing only
 * unlisted letters and digits from their characters.
 */
#include "engine/input.hpp"

#include <array>
#include <utility>

namespace engine {

namespace {
constexpr std::array<std::pair<std::string_view, int>, 11> kNames{{
    {"back", keys::Back},
    {"enter", keys::Enter},
    {"space", keys::Space},
    {"left", keys::Left},
    {"up", keys::Up},
    {"right", keys::Right},
    {"down", keys::Down},
    {"r", keys::R},
    {"x", keys::X},
    {"pause", keys::Pause},
    {"sink", keys::Sink},
}};
}

int keyFromName(std::string_view name) {
    for (auto [n, k] : kNames)
        if (n == name) return k;
    // Only lower case matches: "a" gives 65, while "A" falls through to −1.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return name[0] - 'a' + 'A';
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return name[0];
    return -1;
}

std::string keyName(int key) {
    for (auto [n, k] : kNames)
        if (k == key) return std::string(n);
    if (key >= 'A' && key <= 'Z') return std::string(1, static_cast<char>(key - 'A' + 'a'));
    if (key >= '0' && key <= '9') return std::string(1, static_cast<char>(key));
    // The fallback is one-way: code 112 prints as "key112", which keyFromName answers with −1.
    return "key" + std::to_string(key);
}

} // namespace engine
