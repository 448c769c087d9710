#pragma once
#include "engine/room.hpp"

namespace game {
// The title room: the hub of every menu.
const engine::RoomDef& rm_start();
} // namespace game
