#pragma once
// The start-up object, the only content of the boot room. Its creation fills GlobalState for this
// launch (switches, language, analytics, fonts, the settings file's name and key pieces, coins,
// high score, sound settings), builds the level table and moves to the title room.
#include <string>

#include "startup/game.hpp"
#include "startup/state/groups.hpp"

namespace game {

class o_room_init : public GameObject {
    OVRA_OBJECT(o_room_init, GameObject)
public:
    void onCreate() override;
};

// The build's settings: the two key pieces of the stored-value cipher and the analytics
// tracking id. The only place where they enter GlobalState.
void setBuildSettings(StartUpVars& s);

// The stored-value cipher's key as this build joins it from its two pieces.
std::string buildKey();

} // namespace game
