#pragma once
// Milliseconds on a steady clock, for backend pieces that keep pace with the real world (how
// long a sound plays where there is no device to ask). Game logic never reads a clock: it counts
// frames. Tests hand in a clock they move by hand.
#include <cstdint>
#include <functional>

namespace engine {

using Clock = std::function<std::uint64_t()>;

} // namespace engine
