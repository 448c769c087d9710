#pragma once
// The run's HUD in the game room.
#include "engine/room.hpp"

namespace game {

// Places the run's HUD in the game room, in this order: the score display, the game-room button
// controller, the pause button, the back-to-menu button and the first-run help. Place it after the
// run controller: the help looks at the run's fresh state when it is created.
void placeRunHud(engine::RoomDef& room);

} // namespace game
