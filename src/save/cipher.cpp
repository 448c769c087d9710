#include "save/cipher.hpp"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/ini_store.hpp"
#include "engine/real_text.hpp"

namespace game {

std::string fun(std::string_view text, std::string_view key) {
    std::array<std::uint8_t, 256> s{};
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<std::uint8_t>(i);

    std::uint8_t j = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto k = key.empty() ? std::uint8_t{0} : static_cast<std::uint8_t>(key[i % key.size()]);
        j = static_cast<std::uint8_t>(j + s[i] + k);
        std::swap(s[i], s[j]);
    }

    std::string out(text.size(), '\0');
    std::uint8_t a = 0;
    std::uint8_t b = 0;
    for (std::size_t n = 0; n < text.size(); ++n) {
        a = static_cast<std::uint8_t>(a + 1);
        b = static_cast<std::uint8_t>(b + s[a]);
        std::swap(s[a], s[b]);
        const std::uint8_t ks = s[static_cast<std::uint8_t>(s[a] + s[b])];
        out[n] = static_cast<char>(static_cast<std::uint8_t>(text[n]) ^ ks);
    }
    return out;
}

std::string joinKey(std::string_view fun1, std::string_view fun2) {
    std::string key;
    key.reserve(fun1.size() + fun2.size());
    key += fun1;
    key += fun2;
    return key;
}

double digitsOf(std::string_view text) {
    std::string digits;
    for (char c : text) {
        if (c >= '0' && c <= '9') digits += c;
    }
    if (digits.empty()) return 0;
    // Parsed as a whole rather than summed digit by digit, so long runs of digits round once.
    // Digits alone always read, unless there are too many for a double.
    return engine::parseGeneral(digits).value_or(std::numeric_limits<double>::infinity());
}

double extractNum(std::string_view open, std::string_view close, std::string_view stored,
                  std::string_view key, bool inBrowser) {
    const bool marked = !open.empty() && !close.empty();
    if (inBrowser) {
        if (marked) return digitsOf(stored);
        return engine::IniStore::parseReal(stored).value_or(0);
    }
    if (!marked) return digitsOf(fun(stored, key));
    if (stored.size() <= 2) return 0; // nothing between the markers reads as "0"
    return digitsOf(fun(stored.substr(1, stored.size() - 2), key));
}

std::string encodeStored(double value, std::string_view open, std::string_view close, std::string_view key,
                         bool inBrowser) {
    // The game stores whole, non-negative numbers, whose text is plain digits.
    const std::string text = engine::IniStore::formatReal(value);
    std::string out(open);
    out += inBrowser ? text : fun(text, key);
    out += close;
    return out;
}

} // namespace game
