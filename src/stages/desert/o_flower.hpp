#pragma once
// A blossom on Desert Town's tree: one of two flowers, opening and closing once in a slow play and
// then still for the rest of the run.
#include "stages/scenery/plays_once.hpp"

namespace game {

class o_flower : public PlaysOnce {
    OVRA_OBJECT(o_flower, PlaysOnce)
public:
    void onCreate() override;
};

} // namespace game
