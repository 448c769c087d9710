/*
 * Builds the boot room on the first call and returns that same object afterwards, since rooms are
 * compared by address.
 */
#include "startup/rooms.hpp"

#include "startup/o_room_init.hpp"

namespace game {

const engine::RoomDef& rm_boot() {
    static const engine::RoomDef room = [] {
        engine::RoomDef r;
        r.name = "rm_boot";
        r.place<o_room_init>(0, 0);
        return r;
    }();
    return room;
}

} // namespace game
