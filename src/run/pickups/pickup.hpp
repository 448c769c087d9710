#pragma once
// What every pickup shares: it is taken on contact with the balloon, once (`thisCoinHit`), and it
// goes once it has left the room. A base in code only: each pickup's type stays a direct child of
// GameObject, as traces, dumps and queries know it.
#include "startup/game.hpp"

namespace game {

class Pickup : public GameObject {
public:
    Pickup();
    void onOutsideRoom() override;
    void describe(nlohmann::ordered_json& out) const override;

    int thisCoinHit = 0; // 1 once taken
};

} // namespace game
