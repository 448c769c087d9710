#pragma once
// The leaderboard's Watch: shown under a level's board when its best run is stored, it flies that
// run again as a replay (startup/records/replay_watch.hpp). It stands aside while the board tells
// why a replay was stopped.
#include "screens/buttons/o_button.hpp"

namespace game {

class o_watchButton : public o_button {
    OVRA_OBJECT(o_watchButton, o_button)
public:
    void onCreate() override;
    void onStep() override;
    void onUserEvent(int n) override;
    // The button with its word over it.
    void onDraw(engine::Draw& d) override;

    // Left and Right turn the boards (the room's pager takes them): the focus stays on Watch.
    bool focusKey(int key) override;

    // Whether the room's board can be watched now.
    bool shown() const;
};

} // namespace game
