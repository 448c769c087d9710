/*
 * Converts doubles to text that reads back as the same value, and text to doubles. Two
 * implementations exist: where the feature macro reports floating-point charconv, the outer
 * functions use it, and elsewhere they forward to portable, which works through snprintf and
 * strtod. The portable formatters try rising precisions and keep the first text that reads back.
 * Its parser checks the grammar itself before strtod sees the text.
 */
#include "engine/real_text.hpp"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace engine {

namespace portable {

namespace {

// printf with `precision` digits in `style` ('f' or 'e').
std::string printed(double value, char style, int precision) {
    const char format[] = {'%', '.', '*', style, '\0'};
    // The first call only measures. The second passes one byte more than the length, for the
    // terminator that snprintf writes.
    const int n = std::snprintf(nullptr, 0, format, precision, value);
    std::string out(static_cast<std::size_t>(n), '\0');
    std::snprintf(out.data(), out.size() + 1, format, precision, value);
    return out;
}

bool readsBack(const std::string& text, double value) {
    // NaN equals nothing, itself included, so callers deal with special values first.
    return std::strtod(text.c_str(), nullptr) == value;
}

// inf, -inf, nan and -nan as the standard functions write them; nullopt for finite values.
std::optional<std::string> special(double value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    return std::nullopt;
}

// The fewest digits after the point (then the value nearest, as printf rounds) that read back.
std::string fixedShortest(double value) {
    // For 0.1, "0" fails and "0.1" reads back at p = 1. No finite double needs more than 1074
    // places, so the bound only guards against an endless loop.
    for (int p = 0;; ++p) {
        std::string s = printed(value, 'f', p);
        if (readsBack(s, value) || p > 1100) return s;
    }
}

std::string scientificShortest(double value) {
    for (int p = 0;; ++p) {
        std::string s = printed(value, 'e', p);
        // 17 significant digits, p = 16 here, identify any double.
        if (readsBack(s, value) || p > 20) return s;
    }
}

bool digitsAt(std::string_view t, std::size_t& i) {
    const std::size_t from = i;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])))
        ++i;
    return i > from;
}

// Only a is lowered, so b must be given in lower case.
bool sameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
}

// The grammar std::from_chars reads in chars_format::general, for the whole text.
bool wellFormed(std::string_view t) {
    // Needed because strtod takes more than from_chars does: leading spaces, a plus sign and
    // hexadecimal. All of these fail here.
    std::size_t i = 0;
    if (i < t.size() && t[i] == '-') ++i;
    const std::string_view rest = t.substr(i);
    if (sameWord(rest, "inf") || sameWord(rest, "infinity") || sameWord(rest, "nan")) return true;
    // Five characters is the shortest form, "nan()", with nothing between the brackets.
    if (rest.size() >= 5 && sameWord(rest.substr(0, 4), "nan(") && rest.back() == ')') {
        for (char c : rest.substr(4, rest.size() - 5))
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
        return true;
    }
    const bool whole = digitsAt(t, i);
    bool fraction = false;
    if (i < t.size() && t[i] == '.') {
        ++i;
        fraction = digitsAt(t, i);
    }
    // "5." and ".5" pass, a lone "." does not.
    if (!whole && !fraction) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (!digitsAt(t, i)) return false;
    }
    return i == t.size();
}

} // namespace

std::string formatShortest(double value) {
    if (auto s = special(value)) return *s;
    std::string fixed = fixedShortest(value);
    std::string scientific = scientificShortest(value);
    // A tie goes to fixed: 10000 stays "10000" against "1e+04", while 100000 becomes "1e+05".
    return scientific.size() < fixed.size() ? scientific : fixed;
}

std::optional<std::string> formatFixed(double value, std::size_t maxLength) {
    std::string s = special(value).value_or(std::string());
    if (s.empty()) s = fixedShortest(value);
    // The limit covers inf and nan as well.
    if (s.size() > maxLength) return std::nullopt;
    return s;
}

std::optional<double> parseGeneral(std::string_view text) {
    if (!wellFormed(text)) return std::nullopt;
    // strtod needs a terminated string, which a view does not promise.
    const std::string copy(text);
    // strtod sets errno on failure but does not clear it on success, so an old ERANGE would be
    // misread.
    errno = 0;
    const double v = std::strtod(copy.c_str(), nullptr);
    // Too large for a double, or so small that nothing of it is left.
    if (errno == ERANGE && (std::isinf(v) || v == 0)) return std::nullopt;
    return v;
}

} // namespace portable

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

std::string formatShortest(double value) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return res.ec == std::errc() ? std::string(buf, res.ptr) : portable::formatShortest(value);
}

std::optional<std::string> formatFixed(double value, std::size_t maxLength) {
    // The buffer's size enforces maxLength: to_chars reports an error when the text does not fit,
    // and the resize below trims what was not used.
    std::string buf(maxLength, '\0');
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed);
    if (res.ec != std::errc()) return std::nullopt;
    buf.resize(static_cast<std::size_t>(res.ptr - buf.data()));
    return buf;
}

std::optional<double> parseGeneral(std::string_view text) {
    double v = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    // from_chars stops at the first character it cannot use, so the end check is what turns down
    // "1.5x".
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

#else

std::string formatShortest(double value) {
    return portable::formatShortest(value);
}

std::optional<std::string> formatFixed(double value, std::size_t maxLength) {
    return portable::formatFixed(value, maxLength);
}

std::optional<double> parseGeneral(std::string_view text) {
    return portable::parseGeneral(text);
}

#endif

} // namespace engine
