#pragma once
// The horse on Mountain Village's meadow; the stage controller gives it one of its two coats.
#include "stages/mountain/grazing_animal.hpp"

namespace game {

class o_horse : public GrazingAnimal {
    OVRA_OBJECT(o_horse, GrazingAnimal)
public:
    void onCreate() override;
};

} // namespace game
