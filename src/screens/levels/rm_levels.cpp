#include "startup/rooms.hpp"

#include "screens/buttons/o_back.hpp"
#include "screens/levels/o_ctr_levels.hpp"
#include "screens/menu_room.hpp"

namespace game {

// The level-table builder lays out the tiles here, after building the table afresh.
const engine::RoomDef& rm_levels() {
    static const engine::RoomDef room = [] {
        engine::RoomDef r = menuRoom("rm_levels");
        r.place<o_ctr_levels>(0, 0);
        r.place<o_back>(36, 36);
        return r;
    }();
    return room;
}

} // namespace game
