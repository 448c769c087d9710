#pragma once
// The cow on Mountain Village's meadow by the lake.
#include "stages/mountain/grazing_animal.hpp"

namespace game {

class o_cow : public GrazingAnimal {
    OVRA_OBJECT(o_cow, GrazingAnimal)
public:
    void onCreate() override;
};

} // namespace game
