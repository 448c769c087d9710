/*
 * Compares one uniform draw with the percentage, so 70 passes about seven times in ten.
 */
#include "stages/percent_chance.hpp"

namespace game {

bool percent_chance(engine::Random& random, double p) {
    return random.real(0, 100) <= p;
}

} // namespace game
