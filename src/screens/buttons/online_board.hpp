#pragma once
// What the leaderboard and achievements buttons share. On a desktop and in a browser the service
// is the game's own, always there: the button opens its screen. On a phone, with a network, sign
// in when not signed in (the answer is not waited for) and show the board; without one, nothing.
#include <functional>

#include "startup/game.hpp"
#include "startup/rooms.hpp"

namespace game {

inline void showOnlineBoard(Game& game, const engine::RoomDef& ownScreen,
                            const std::function<void(engine::Services&)>& show) {
    engine::Services& s = game.services();
    if (s.platform() == engine::Platform::Desktop) return game.gotoRoom(ownScreen);
    if (!s.networkAvailable()) return;
    if (!s.leaderboardSignedIn()) s.leaderboardSignIn();
    show(s);
}

} // namespace game
