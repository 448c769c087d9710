#include "run/pieces/column_pieces.hpp"

#include "startup/global_state.hpp"

namespace game {

void SwordPiece::onCreate() {
    sprite = world().sprite(imageName());
    o_column01::onCreate();
}

void StillPiece::onCreate() {
    sprite = world().sprite(imageName());
    o_column01::onCreate();
    animSpeed = 0;
}

void LaserPiece::onCreate() {
    sprite = world().sprite(imageName());
    o_column01::onCreate();
    if (g().useBlueSword == 0) sprite = world().sprite(otherImageName());
    animSpeed = 0;
}

} // namespace game
