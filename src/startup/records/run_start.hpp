#pragma once
// What a stored run keeps of the game as the run starts, and how a replay puts it back: every
// plain field of the game's state (sprites by name, the level being played by its number), each
// level record's fields, both random streams, the touch and keys held, the own state of the
// persistent instances that keep some (kept_at_run_start.hpp), and the settings file as the run
// found it. What only start-up sets (the fonts, the cipher's keys), the level table's
// own instances and instance ids stay the live game's.
#include <string>
#include <string_view>

namespace game {

class Game;
struct StoredRun;

// What this build writes: "FORM VERSION LAYOUT", the layout a hash of the kept fields' names.
std::string runStamp();
// Whether this build can put back a start with this stamp: the same form and layout. Another
// version of the game may still fly the run the same way; the replay's checks tell.
bool stampFits(std::string_view stamp);

// Fills the run's stamp, state, levels, random, held, instances and settings from the game as it
// is now.
void captureStart(Game& game, StoredRun& out);
// Puts a stored start back into the game: all of it, or (false) nothing when any part does not
// read or does not fit this game (a level record it lacks).
bool applyStart(Game& game, const StoredRun& run);

} // namespace game
