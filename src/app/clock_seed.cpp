/*
 * Reduces the system clock's tick count to a seed below 1000000000.
 */
#include "app/clock_seed.hpp"

#include <chrono>

namespace app {

std::uint64_t clockSeed() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) %
           1000000000ull;
}

} // namespace app
