#include "startup/rooms.hpp"

#include "screens/hud/o_numCoins.hpp"
#include "screens/title/o_start_btn.hpp"

namespace game {

// The title: the start button in the middle and the coin balance near the top-right corner.
const engine::RoomDef& rm_start() {
    static const engine::RoomDef room = [] {
        engine::RoomDef r;
        r.name = "rm_start";
        r.width = 480;
        r.height = 600;
        r.speed = 30;
        r.background = "bg_desert";
        r.place<o_start_btn>(r.width / 2.0, r.height / 2.0 + 40);
        r.place<o_numCoins>(r.width - 102.0, 55);
        return r;
    }();
    return room;
}

} // namespace game
