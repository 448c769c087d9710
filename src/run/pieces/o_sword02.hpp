#pragma once
// Desert Town's bottom piece: a sword standing below, tip 40 px above its reference point.
#include "run/pieces/o_column01.hpp"

namespace game {

class o_sword02 : public o_column01 {
    OVRA_OBJECT(o_sword02, o_column01)
public:
    // The sword images have a slow glint; the pieces behave exactly as every column piece.
    o_sword02() { animSpeed = 0.2; }
    void onCreate() override;
};

} // namespace game
