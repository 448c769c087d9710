#pragma once
// Outer Space's bottom piece: a lightsaber standing below, blue or in the alternative colour as the level
// table drew it. The blade stands still until its column is passed, then it hums (animates).
#include "run/pieces/o_column01.hpp"

namespace game {

class o_lasersword02 : public o_column01 {
    OVRA_OBJECT(o_lasersword02, o_column01)
public:
    void onCreate() override;
};

} // namespace game
