#pragma once
// Column piece types by name. The level records name each level's top and bottom piece types;
// the obstacle controller resolves those names here once, at its creation.
#include <string_view>

namespace game {

class Game;
class o_column01;
class o_Level;

struct PieceType {
    std::string_view name;
    o_column01& (*create)(Game& game, double x, double y);
};

// The piece type of that name; nullptr for a name the game has no piece type for.
const PieceType* pieceTypeByName(std::string_view name);
// The top and bottom piece types of a level's profile; level 1's for a number outside the table.
const PieceType& defaultTopPiece(int level);
const PieceType& defaultBottomPiece(int level);

struct PiecePair {
    const PieceType* top;
    const PieceType* bottom;
};
// The piece types a level record names. A name the game does not know (or no record) gives that
// level's own pieces, so a run never goes without columns.
PiecePair resolvePieceTypes(const o_Level* level);

} // namespace game
