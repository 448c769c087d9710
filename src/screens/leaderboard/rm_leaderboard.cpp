#include "startup/rooms.hpp"

#include "screens/leaderboard/o_ctr_leaderboard.hpp"
#include "screens/leaderboard/o_watchButton.hpp"
#include "screens/paged_room.hpp"

namespace game {

// The board's controller, the page buttons either side of the board's name, the back button, and
// Watch under the board.
const engine::RoomDef& rm_leaderboard() {
    static const engine::RoomDef room = [] {
        engine::RoomDef r = pagedMenuRoom<o_ctr_leaderboard>("rm_leaderboard");
        r.place<o_watchButton>(240, kWatchY);
        return r;
    }();
    return room;
}

} // namespace game
