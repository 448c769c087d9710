#pragma once
// The power-ups a question-mark coin can start, as `QM_effect` holds them (0: none running).
// Number 2 is not used. Plain ints underneath, so the state dump shows the numbers themselves.
namespace game {

enum PowerUp : int {
    kNoPowerUp = 0,
    kShorterColumns = 1, // shorter column pieces, or larger fire rings in Mountain Village
    kFasterScroll = 3,
    kMoreCoins = 4,
    kCoinMagnet = 5,
    kSmallerBalloon = 6,
};

} // namespace game
