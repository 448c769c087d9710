#pragma once
// The seed of a played session when none is given: taken from the clock once, at the start. The
// clock picks the seed only; nothing in the game reads it afterwards, so a recording with its
// seed replays exactly.
#include <cstdint>

namespace app {

std::uint64_t clockSeed();

} // namespace app
