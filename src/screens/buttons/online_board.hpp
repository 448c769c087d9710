#pragma once
// What the leaderboard and achievements buttons share: with a network, sign in when not signed
// in (the answer is not waited for) and show the board. Without one, nothing.
#include <functional>

#include "startup/game.hpp"

namespace game {

inline void showOnlineBoard(Game& game, const std::function<void(engine::Services&)>& show) {
    engine::Services& s = game.services();
    if (!s.networkAvailable()) return;
    if (!s.leaderboardSignedIn()) s.leaderboardSignIn();
    show(s);
}

} // namespace game
