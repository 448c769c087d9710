#pragma once
// The man on Ancient City's near bank: mostly a fisherman, who casts, waits for a bite a few
// seconds on end and pulls his line in; sometimes he is drawing water instead, which he does
// without stopping midway. Between plays he rests ten to twenty seconds.
#include "stages/scenery/pausing_player.hpp"

namespace game {

class o_man01 : public PausingPlayer {
    OVRA_OBJECT(o_man01, PausingPlayer)
public:
    void onCreate() override;

protected:
    bool pausesMidPlay() const override;
    double resumeSpeed() override { return chance().real(0.1, 0.2); }
    void nextPlay() override;
};

} // namespace game
