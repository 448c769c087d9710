/*
 * Turns piece type names into entries of one fixed table, each pairing a name with a function that
 * creates that piece. A level record's names are tried first, and the level's own profile fills in
 * whichever half is not found. The returned pointers lead into the static table, so they stay
 * valid for the whole program.
 */
#include "run/obstacles/piece_types.hpp"

#include <array>

#include "run/pieces/column_pieces.hpp"
#include "startup/levels/level_profile.hpp"
#include "startup/levels/o_Level.hpp"

namespace game {

namespace {

// Returning the base class gives every instantiation the one signature PieceType::create needs.
template <class T> o_column01& make(Game& game, double x, double y) {
    return game.create<T>(x, y);
}

// Every piece type a level's profile may name.
constexpr std::array<PieceType, 10> kPieces{{
    {"o_sword01", &make<o_sword01>},
    {"o_sword02", &make<o_sword02>},
    {"o_arenaSword01", &make<o_arenaSword01>},
    {"o_arenaSword02", &make<o_arenaSword02>},
    {"o_spear01", &make<o_spear01>},
    {"o_spear02", &make<o_spear02>},
    {"o_fireRing01", &make<o_fireRing01>},
    {"o_fireRing02", &make<o_fireRing02>},
    {"o_lasersword01", &make<o_lasersword01>},
    {"o_lasersword02", &make<o_lasersword02>},
}};

} // namespace

const PieceType* pieceTypeByName(std::string_view name) {
    for (const PieceType& t : kPieces)
        if (t.name == name) return &t;
    return nullptr;
}

// The profiles name only pieces of the list above (the piece-type test holds them to it).
const PieceType& defaultTopPiece(int level) {
    return *pieceTypeByName(levelProfile(level).topPiece);
}
const PieceType& defaultBottomPiece(int level) {
    return *pieceTypeByName(levelProfile(level).bottomPiece);
}

PiecePair resolvePieceTypes(const o_Level* level) {
    const int n = level ? level->eLevel : 1;
    const PieceType* top = level ? pieceTypeByName(level->swordDn) : nullptr;
    const PieceType* bottom = level ? pieceTypeByName(level->swordUp) : nullptr;
    // Each half falls back alone: an unknown swordUp takes the profile's bottom piece while a
    // known swordDn is kept.
    return {top ? top : &defaultTopPiece(n), bottom ? bottom : &defaultBottomPiece(n)};
}

} // namespace game
