#pragma once
// The stages' odds, given in percent: a real drawn uniformly from [0, 100) at most p succeeds, so
// 100 always does and 0 almost never.
#include "engine/random.hpp"

namespace game {

bool percent_chance(engine::Random& random, double p);

} // namespace game
