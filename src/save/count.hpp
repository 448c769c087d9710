#pragma once
// Coins, scores and best values: whole numbers that are read from the settings file and added to
// in play. They hold 64 bits, so whatever a file holds reads back and is written back as it was,
// and every addition stops at the ends of the range instead of wrapping round.
#include <cmath>
#include <cstdint>
#include <limits>

namespace game {

using Count = std::int64_t;

constexpr Count kMaxCount = std::numeric_limits<Count>::max();
constexpr Count kMinCount = std::numeric_limits<Count>::min();

// a + b, held at the largest or smallest count when it would go past it.
constexpr Count addCount(Count a, Count b) {
    Count sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? kMaxCount : kMinCount;
    return sum;
}

// A real number as a count: rounded to the nearest, NaN as 0, held within the range.
inline Count countOf(double v) {
    if (std::isnan(v)) return 0;
    const double r = std::round(v);
    // 2^63 is the first double past the largest count; -2^63 is the smallest count itself.
    if (r >= 9223372036854775808.0) return kMaxCount;
    if (r <= -9223372036854775808.0) return kMinCount;
    return static_cast<Count>(r);
}

} // namespace game
