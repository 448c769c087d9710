#pragma once
// The camel that comes in from the right of the dune; the stage controller turns it near the crest
// and takes it away there.
#include "stages/desert/desert_camel.hpp"

namespace game {

class o_R_camel : public DesertCamel {
    OVRA_OBJECT(o_R_camel, DesertCamel)
public:
    void onCreate() override;
};

} // namespace game
