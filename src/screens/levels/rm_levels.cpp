#include "startup/rooms.hpp"

#include "screens/buttons/o_back.hpp"
#include "startup/levels/o_ctr_levels.hpp"

namespace game {

// The level-table builder lays out the tiles here, after building the table afresh.
const engine::RoomDef& rm_levels() {
    static const engine::RoomDef room = [] {
        engine::RoomDef r;
        r.name = "rm_levels";
        r.width = 480;
        r.height = 600;
        r.speed = 30;
        r.background = "bg_menu";
        r.place<o_ctr_levels>(0, 0);
        r.place<o_back>(36, 36);
        return r;
    }();
    return room;
}

} // namespace game
