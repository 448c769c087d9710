#include "startup/rooms.hpp"

#include "screens/buttons/o_back.hpp"
#include "screens/menu_room.hpp"
#include "screens/shop/o_ctr_shop.hpp"

namespace game {

// The shop controller lays out everything else: the panels, the row and the coin counter.
const engine::RoomDef& rm_shop() {
    static const engine::RoomDef room = [] {
        engine::RoomDef r = menuRoom("rm_shop");
        r.place<o_ctr_shop>(0, 0);
        r.place<o_back>(36, 36);
        return r;
    }();
    return room;
}

} // namespace game
