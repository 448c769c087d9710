#pragma once
// The game's seeded random generator. Every random choice of the game goes through one of these,
// so a seed and an input timeline replay a session exactly. The draws are defined here bit for bit
// (xoshiro256**, seeded through splitmix64) so they give the same numbers with any compiler or library.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <utility>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }
    // Where the stream stands: its four words of state, then the seed it was started from. A
    // stream set to a state it gave goes on with the same draws.
    using State = std::array<std::uint64_t, 5>;
    State state() const { return {s_[0], s_[1], s_[2], s_[3], seed_}; }
    void setState(const State& st);

    std::uint64_t next();            // 64 raw bits
    double real(double a, double b); // uniform in [a, b)
    int integer(int a, int b);       // uniform from a to b, both included
    bool chance(double p);           // true with probability p
    template <class T> const T& pick(std::span<const T> items) {
        return items[static_cast<std::size_t>(integer(0, static_cast<int>(items.size()) - 1))];
    }
    template <class T> T pick(std::initializer_list<T> items) {
        return *(items.begin() + integer(0, static_cast<int>(items.size()) - 1));
    }

private:
    std::uint64_t s_[4]{};
    std::uint64_t seed_ = 1;
};

} // namespace engine
