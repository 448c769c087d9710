#include "run/pickups/pickup.hpp"

#include "run/o_balloon.hpp"

namespace game {

Pickup::Pickup() {
    collidesWith<o_balloon>();
}

// The outside-room notice comes only once a pickup has been inside the room, so one placed beyond
// the right edge (beside pieces there, or by the closing wave) is not removed before it comes in.
void Pickup::onOutsideRoom() {
    destroy();
}

void Pickup::describe(nlohmann::ordered_json& out) const {
    out["thisCoinHit"] = thisCoinHit;
}

} // namespace game
