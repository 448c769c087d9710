#pragma once
// Arena's top piece: a gladiator's sword hanging from above. Its image never moves.
#include "run/pieces/o_column01.hpp"

namespace game {

class o_arenaSword01 : public o_column01 {
    OVRA_OBJECT(o_arenaSword01, o_column01)
public:
    void onCreate() override;

protected:
    virtual const char* imageName() const { return "spr_arenaSwordDown"; }
};

} // namespace game
