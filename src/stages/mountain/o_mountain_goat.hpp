#pragma once
// The goat on a ledge of the mountainside: it grazes, stops now and then to look about for a few
// seconds, and rests between plays.
#include "stages/scenery/pausing_player.hpp"

namespace game {

class o_mountain_goat : public PausingPlayer {
    OVRA_OBJECT(o_mountain_goat, PausingPlayer)
public:
    void onCreate() override;

protected:
    double resumeSpeed() override { return pace(); }
    void nextPlay() override { animSpeed = pace(); }

private:
    double pace() const { return chance().real(0.1, 0.3); }
};

} // namespace game
