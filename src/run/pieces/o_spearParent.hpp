#pragma once
// Ancient City's spears. Their images stand still until play has warmed up (more than three
// obstacles passed) and then start to move, at the same moment as the bobbing starts.
#include "run/pieces/o_column01.hpp"

namespace game {

class o_spearParent : public o_column01 {
    OVRA_OBJECT(o_spearParent, o_column01)
public:
    void onCreate() override;
    // The shared step first, also when it stops early (game over, no bobbing yet), then the
    // spear's own.
    void onStep() override;

protected:
    virtual const char* imageName() const = 0;
};

} // namespace game
