/*
 * Links a page button to whichever object in the room turns pages: the tap looks up the Pager
 * afresh and passes it step, so the button keeps no pointer to it.
 */
#include "screens/buttons/o_pageButton.hpp"

namespace game {

Pager* roomPager(Game& game) {
    for (const auto& p : game.instances())
        if (p->alive())
            if (auto* pager = dynamic_cast<Pager*>(p.get())) return pager;
    return nullptr;
}

void o_pageButton::onCreate() {
    o_button::onCreate();
    sprite = world().sprite("spr_page_next");
}

void o_pageButton::onUserEvent(int n) {
    o_button::onUserEvent(n);
    if (n != 0) return;
    if (Pager* pager = roomPager(game())) pager->turnPage(step);
}

bool o_pageButton::focusKey(int key) {
    return key == engine::keys::Left || key == engine::keys::Right;
}

} // namespace game
