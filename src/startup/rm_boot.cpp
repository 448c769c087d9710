#include "startup/rm_boot.hpp"

namespace game {

const engine::RoomDef& rm_boot() {
    static const engine::RoomDef room = [] {
        engine::RoomDef r;
        r.name = "rm_boot";
        return r;
    }();
    return room;
}

} // namespace game
