#pragma once
// The whole state of a game as one JSON object, for --state-at: the frame, the room, every
// game-wide field, the level records and every live instance. The same session always dumps the
// same bytes.
#include <nlohmann/json.hpp>

#include "engine/instance.hpp"
#include "startup/game.hpp"

namespace app {

// {"frame", "room", "global", "levels", "instances"}; the room is null before the first room.
nlohmann::ordered_json dumpState(game::Game& game);

// Every GlobalState field under its name, in the groups' order.
nlohmann::ordered_json dumpGlobal(const game::Game& game);
// Each level record (id, type and its own fields), in table order.
nlohmann::ordered_json dumpLevels(const game::Game& game);

// One instance: type, id, position, bounding box, motion, drawing state, alarms and the type's
// own named fields.
nlohmann::ordered_json dumpInstance(const engine::Instance& inst);

} // namespace app
