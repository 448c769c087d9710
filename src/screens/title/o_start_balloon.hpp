#pragma once
// The title's still balloon: a faint balloon marking where the demonstration balloon rests, gently
// shimmering. It also holds the developer keys of the title: X ends the game, R restarts it from
// start-up, on every platform.
#include "startup/game.hpp"

namespace game {

class o_start_balloon : public GameObject {
    OVRA_OBJECT(o_start_balloon, GameObject)
public:
    static constexpr double kDepth = 10; // behind the demonstration balloon

    void onCreate() override;
    void onKeyPressed(int key) override;
};

} // namespace game
