/*
 * Chooses one flyer's sprite name; at an `imageChance` of 2/3, `image` comes about twice as often
 * as `other`.
 */
#include "startup/levels/level_profile.hpp"

#include "engine/random.hpp"

namespace game {

const char* pickFlyer(const Flyers& flyers, engine::Random& rnd) {
    if (!flyers.other) return flyers.image;
    return rnd.chance(flyers.imageChance) ? flyers.image : flyers.other;
}

} // namespace game
