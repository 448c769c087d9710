#pragma once
#include "engine/room.hpp"

namespace game {
// The boot room: holds only the start-up object, which moves on to the title room.
const engine::RoomDef& rm_boot();
} // namespace game
