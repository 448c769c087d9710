#include "startup/rooms.hpp"

#include "screens/leaderboard/o_ctr_leaderboard.hpp"
#include "screens/paged_room.hpp"

namespace game {

// The board's controller, the page buttons either side of the board's name, the back button.
const engine::RoomDef& rm_leaderboard() {
    static const engine::RoomDef room = pagedMenuRoom<o_ctr_leaderboard>("rm_leaderboard");
    return room;
}

} // namespace game
