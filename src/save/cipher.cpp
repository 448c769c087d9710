#include "save/cipher.hpp"

#include <array>
#include <cstdint>
#include <utility>

#include "engine/ini_store.hpp"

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

Count digitsOf(std::string_view text) {
    Count v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') continue;
        if (v > (kMaxCount - (c - '0')) / 10) return kMaxCount; // nothing bigger can be held
        v = v * 10 + (c - '0');
    }
    return v;
}

Count extractNum(std::string_view open, std::string_view close, std::string_view stored, std::string_view key,
                 bool inBrowser) {
    const bool marked = !open.empty() && !close.empty();
    if (inBrowser) {
        if (marked) return digitsOf(stored);
        return countOf(engine::IniStore::parseReal(stored).value_or(0));
    }
    if (!marked) return digitsOf(fun(stored, key));
    if (stored.size() <= 2) return 0; // nothing between the markers reads as "0"
    return digitsOf(fun(stored.substr(1, stored.size() - 2), key));
}

std::string encodeStored(Count value, std::string_view open, std::string_view close, std::string_view key,
                         bool inBrowser) {
    // The game stores whole, non-negative numbers, whose text is plain digits.
    const std::string text = std::to_string(value);
    std::string out(open);
    out += inBrowser ? text : fun(text, key);
    out += close;
    return out;
}

} // namespace game
