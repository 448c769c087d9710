/*
 * Writes a list of byte strings as one line and reads it back, accepting only text that
 * encodeValues itself would produce. Both directions ask plain() which bytes stand as they are, so
 * each list has exactly one written form.
 */
#include "save/value_list.hpp"

namespace game {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// The space parts values, '%' starts an escape and '|' joins whole lists in the records. Widening
// this set makes lists already stored unreadable, as decodeValues refuses an escaped plain byte.
bool plain(unsigned char c) {
    return c > ' ' && c < 0x7F && c != '%' && c != '|';
}

// Lower-case digits are refused, since kHex writes capitals only.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::string encodeValues(const std::vector<std::string>& values) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += ' ';
        // Without the mark, a list of one empty value would look like an empty list.
        if (values[i].empty()) out += '%';
        for (const char ch : values[i]) {
            const auto c = static_cast<unsigned char>(ch);
            if (plain(c)) {
                out += ch;
            } else {
                // High half first: '|' is 0x7C, so 7 and 12 give "%7C".
                out += '%';
                out += kHex[c >> 4];
                out += kHex[c & 15];
            }
        }
    }
    return out;
}

std::optional<std::vector<std::string>> decodeValues(std::string_view text) {
    std::vector<std::string> values;
    if (text.empty()) return values;
    std::size_t i = 0;
    for (;;) {
        std::string v;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ') {
            const auto c = static_cast<unsigned char>(text[i]);
            if (c == '%') {
                // A lone '%' is the empty value; otherwise two hex digits follow.
                if (i == start && (i + 1 == text.size() || text[i + 1] == ' ')) {
                    // Stepping past the '%' moves i off start, so the check after the loop lets
                    // the empty value through.
                    ++i;
                    break;
                }
                // Both digits must lie inside the text: "%4" at its end stops here, before text[i
                // + 2] is read.
                if (i + 2 >= text.size()) return std::nullopt;
                const int hi = hexDigit(text[i + 1]), lo = hexDigit(text[i + 2]);
                if (hi < 0 || lo < 0) return std::nullopt;
                const auto byte = static_cast<unsigned char>(hi * 16 + lo);
                if (plain(byte)) return std::nullopt; // never escaped: not a list this game wrote
                v += static_cast<char>(byte);
                i += 3;
            } else if (plain(c)) {
                v += text[i++];
            } else {
                return std::nullopt;
            }
        }
        if (i == start) return std::nullopt; // two spaces, or a space at either end
        values.push_back(std::move(v));
        if (i == text.size()) return values;
        ++i; // the space
        if (i == text.size()) return std::nullopt;
    }
}

} // namespace game
