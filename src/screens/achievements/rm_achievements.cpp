#include "startup/rooms.hpp"

#include "screens/achievements/o_ctr_achievements.hpp"
#include "screens/paged_room.hpp"

namespace game {

// The controller, the page buttons either side of the count earned, the back button.
const engine::RoomDef& rm_achievements() {
    static const engine::RoomDef room = pagedMenuRoom<o_ctr_achievements>("rm_achievements");
    return room;
}

} // namespace game
