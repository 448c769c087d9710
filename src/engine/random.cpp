/*
 * Turns one 64-bit seed into a repeatable stream of numbers. Reseeding spreads the seed over four
 * state words, next() advances them, and the other draws are built on next(), so the order and
 * kind of calls decide what each later call returns.
 */
#include "engine/random.hpp"

namespace engine {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
} // namespace

void Random::reseed(std::uint64_t seed) {
    seed_ = seed;
    // splitmix advances this copy by reference, so each state word comes from a different value
    // while seed_ keeps the original.
    std::uint64_t x = seed;
    for (auto& s : s_)
        s = splitmix(x);
}

void Random::setState(const State& st) {
    for (int i = 0; i < 4; ++i)
        s_[i] = st[static_cast<std::size_t>(i)];
    seed_ = st[4];
    // An all-zero state would give zeros for ever; it is never one a stream had.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) reseed(seed_);
}

std::uint64_t Random::next() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

double Random::real(double a, double b) {
    // The top 53 bits fill a double's precision exactly, so the largest unit is 1 - 2^-53 and
    // never rounds up to 1.
    const double unit = static_cast<double>(next() >> 11) * 0x1.0p-53; // [0, 1)
    return a + (b - a) * unit;
}

int Random::integer(int a, int b) {
    if (b < a) std::swap(a, b);
    // Widened first, since b - a can overflow an int.
    const std::uint64_t range = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
    // Rejection sampling keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    // For a range of 10 the limit is UINT64_MAX - 5, a multiple of 10, and draws from there up are
    // thrown away. One call may therefore use up several raw draws.
    std::uint64_t r;
    do
        r = next();
    while (r >= limit);
    return static_cast<int>(a + static_cast<std::int64_t>(r % range));
}

bool Random::chance(double p) {
    return real(0.0, 1.0) < p;
}

} // namespace engine
