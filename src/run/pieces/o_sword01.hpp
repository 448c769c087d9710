#pragma once
// Desert Town's top piece: a sword hanging from above, tip 40 px below its reference point.
#include "run/pieces/o_column01.hpp"

namespace game {

class o_sword01 : public o_column01 {
    OVRA_OBJECT(o_sword01, o_column01)
public:
    // The sword images have a slow glint; the pieces behave exactly as every column piece.
    o_sword01() { animSpeed = 0.2; }
    void onCreate() override;
};

} // namespace game
