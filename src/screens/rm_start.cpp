/*
 * Builds the title room's definition on the first call and hands every caller that same static
 * object.
 */
#include "screens/rm_start.hpp"

namespace game {

const engine::RoomDef& rm_start() {
    static const engine::RoomDef room = [] {
        engine::RoomDef r;
        r.name = "rm_start";
        r.width = 480;
        r.height = 600;
        r.speed = 30;
        r.background = "bg_desert";
        return r;
    }();
    return room;
}

} // namespace game
