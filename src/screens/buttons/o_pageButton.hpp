#pragma once
// The two page buttons of the paged screens (the leaderboard, the achievements): a tap turns the
// room's pages one back or one on. Left and Right do the same from the keyboard wherever the
// focus is (the room's pager takes them), so the focus stays on the button pressed.
#include "screens/buttons/o_button.hpp"

namespace game {

// A room's pages: the page buttons turn them.
class Pager {
public:
    virtual ~Pager() = default;
    virtual void turnPage(int step) = 0;
};

// The room's pager, nullptr when it has none.
Pager* roomPager(Game& game);

class o_pageButton : public o_button {
    OVRA_OBJECT(o_pageButton, o_button)
public:
    int step = 1; // -1: the page before, 1: the next

    void onCreate() override;
    void onUserEvent(int n) override;
    bool focusKey(int key) override;
};

} // namespace game
