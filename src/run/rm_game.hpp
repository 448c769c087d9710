#pragma once
// The game room: one run of the selected level.
#include "engine/room.hpp"

namespace game {

const engine::RoomDef& rm_game();

} // namespace game
