#include "startup/rooms.hpp"

#include "screens/achievements/o_ctr_achievements.hpp"
#include "screens/buttons/o_back.hpp"
#include "screens/buttons/o_pageButton.hpp"
#include "screens/menu_room.hpp"

namespace game {

// The controller, the page buttons either side of the count earned, the back button.
const engine::RoomDef& rm_achievements() {
    static const engine::RoomDef room = [] {
        engine::RoomDef r = menuRoom("rm_achievements");
        r.place<o_ctr_achievements>(0, 0);
        r.place<o_pageButton>(70, 110, [](o_pageButton& b) {
            b.step = -1;
            b.sprite = b.world().sprite("spr_page_prev");
        });
        r.place<o_pageButton>(410, 110);
        r.place<o_back>(36, 36);
        return r;
    }();
    return room;
}

} // namespace game
