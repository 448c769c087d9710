// The portable number texts stand in for std::to_chars / std::from_chars where a standard library
// lacks them (the browser build's): here, where both exist, they must agree with the standard
// ones on every value and every text.
#include "engine/real_text.hpp"

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

namespace {

// A double's shortest text has at most 24 characters, so 64 cannot run out and the error code
// needs no check. to_chars writes no terminating zero; the returned pointer marks the end.
std::string stdShortest(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Gives nothing when the text needs more than `max` characters, the same contract formatFixed is
// held to.
std::optional<std::string> stdFixed(double v, std::size_t max) {
    std::string buf(max, '\0');
    auto r = std::to_chars(buf.data(), buf.data() + max, v, std::chars_format::fixed);
    if (r.ec != std::errc()) return std::nullopt;
    return buf.substr(0, static_cast<std::size_t>(r.ptr - buf.data()));
}

// from_chars stops at the first character it cannot use and still reports success, so the end is
// checked too: "1,5" reads as 1 with ",5" left over, and counts as no number.
std::optional<double> stdParse(std::string_view t) {
    double v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
    return v;
}

// Chosen edge cases first: both zeros, the smallest subnormal and normal values, the largest
// value, one that needs 17 digits, and both infinities. Random ones follow.
std::vector<double> values() {
    std::vector<double> v = {0.0,
                             -0.0,
                             1,
                             -1,
                             0.1,
                             1.0 / 3,
                             2.0 / 3,
                             240,
                             240.5,
                             479.999,
                             1e15,
                             1e16,
                             1e20,
                             1e21,
                             1e22,
                             1e23,
                             1e-5,
                             1e-7,
                             5e-324,
                             DBL_MIN,
                             DBL_MAX,
                             1234567,
                             123456.7,
                             0.30000000000000004,
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    // Random bit patterns spread over the whole range of exponents, tiny and huge alike. The fixed
    // seed makes a failure repeatable.
    std::mt19937_64 bits(20240611);
    for (int i = 0; i < 1000; ++i) {
        const double d = std::bit_cast<double>(bits());
        // NaN has to stay out, as it equals nothing, itself included, and would fail the read-back
        // check. The infinities are in the list above.
        if (std::isfinite(d)) v.push_back(d);
    }
    // Bit patterns seldom give numbers of everyday size, so these add a thousand between -1000 and
    // 1000.
    std::mt19937_64 small(7);
    std::uniform_real_distribution<double> room(-1000, 1000);
    for (int i = 0; i < 1000; ++i)
        v.push_back(room(small));
    return v;
}

TEST(RealText, PortableFormatsAsTheStandardOnes) {
    for (double d : values()) {
        EXPECT_EQ(engine::portable::formatShortest(d), stdShortest(d)) << d;
        // 400 characters hold any of these values written out in full; DBL_MAX alone has 309
        // digits.
        EXPECT_EQ(engine::portable::formatFixed(d, 400), stdFixed(d, 400)) << d;
        // The function callers use, whichever way it is built, must give the same text too.
        EXPECT_EQ(engine::formatShortest(d), stdShortest(d));
    }
    // The text is "0.", 323 zeros and a 5. With too little room the answer is no text at all,
    // never a cut one.
    EXPECT_EQ(engine::portable::formatFixed(5e-324, 100), std::nullopt); // 326 characters
    EXPECT_EQ(engine::portable::formatFixed(5e-324, 100), stdFixed(5e-324, 100));
    EXPECT_EQ(engine::portable::formatShortest(std::nan("")), "nan");
}

TEST(RealText, PortableReadsWhatTheStandardOneReads) {
    // Mostly texts near the edge of the grammar: a leading plus or space is refused although a
    // plus in the exponent is fine, and an unfinished exponent or bracket leaves characters over,
    // which refuses the whole text.
    const char* texts[] = {"1",      "-1",     "+1",         " 1",       "1 ",    "1e5",      "1E-5",
                           "1e",     "1e+",    "1e+3",       ".5",       "5.",    ".",        "-",
                           "",       "e5",     "-.5e-2",     "inf",      "-INF",  "Infinity", "infinit",
                           "nan",    "NaN",    "nan(abc_1)", "nan(",     "nan()", "0x10",     "1e400",
                           "-1e400", "1e-400", "2.5e-308",   "4.9e-324", "00012", "1.2.3",    "1..2",
                           "--1",    "1-",     "3.14159",    "479.999",  "1,5"};
    for (const char* t : texts) {
        const auto mine = engine::portable::parseGeneral(t);
        const auto theirs = stdParse(t);
        // Stops the test on a mismatch, so `theirs` surely holds a value wherever `mine` does when
        // both are dereferenced below.
        ASSERT_EQ(mine.has_value(), theirs.has_value()) << "'" << t << "'";
        // Two NaNs never compare equal; for them it is enough that both sides read the text.
        if (mine && !std::isnan(*mine)) {
            EXPECT_EQ(*mine, *theirs) << "'" << t << "'";
        }
    }
    // Every shortest text reads back as its value.
    for (double d : values())
        EXPECT_EQ(engine::portable::parseGeneral(engine::portable::formatShortest(d)), d);
}

} // namespace
