#include "startup/rooms.hpp"

#include "screens/focus/o_keyFocus.hpp"
#include "startup/o_room_init.hpp"

namespace game {

const engine::RoomDef& rm_boot() {
    static const engine::RoomDef room = [] {
        engine::RoomDef r;
        r.name = "rm_boot";
        r.place<o_room_init>(0, 0);
        r.place<o_keyFocus>(0, 0); // persistent: the keyboard's focus in every room after this one
        return r;
    }();
    return room;
}

} // namespace game
