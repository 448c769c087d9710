#pragma once
// The frame the paged screens share (the leaderboard, the achievements): the menu sky, the
// room's controller (its pager) first, the page buttons either side of the page's name, then the
// back button.
#include <string>
#include <utility>

#include "screens/buttons/o_back.hpp"
#include "screens/buttons/o_pageButton.hpp"
#include "screens/menu_room.hpp"

namespace game {

template <class Controller> engine::RoomDef pagedMenuRoom(std::string name) {
    engine::RoomDef r = menuRoom(std::move(name));
    r.place<Controller>(0, 0);
    r.place<o_pageButton>(70, 110, [](o_pageButton& b) {
        b.step = -1;
        b.sprite = b.world().sprite("spr_page_prev");
    });
    r.place<o_pageButton>(410, 110);
    r.place<o_back>(36, 36);
    return r;
}

} // namespace game
