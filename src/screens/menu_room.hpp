#pragma once
// The frame every menu room shares: the room's size and speed and the menu sky behind it. Each
// menu room starts from this and places its own instances.
#include <string>
#include <utility>

#include "engine/room.hpp"

namespace game {

inline engine::RoomDef menuRoom(std::string name) {
    engine::RoomDef r;
    r.name = std::move(name);
    r.width = 480;
    r.height = 600;
    r.speed = 30;
    r.background = "bg_menu";
    return r;
}

} // namespace game
