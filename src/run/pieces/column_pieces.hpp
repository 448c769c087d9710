#pragma once
// Every level's top (…01, hanging from above) and bottom (…02, standing below) column piece,
// declared from one table. A pair shares its behaviour and differs in its picture; the type
// names are the game's own (the level profiles, traces and state dumps name them) and so are
// their parents, which queries follow (`forEach<o_arenaSword01>` also finds the bottom swords).
//
//   Desert Town       o_sword01, o_sword02            swords with a slow glint
//   Arena             o_arenaSword01, o_arenaSword02  a gladiator's sword, a still image
//   Ancient City      o_spear01, o_spear02            spears (o_spearParent)
//   Mountain Village  o_fireRing01, o_fireRing02      the halves of a fire ring (o_fireRing)
//   Outer Space       o_lasersword01, o_lasersword02  lightsabers in the colour the level table drew
#include "run/pieces/o_column01.hpp"
#include "run/pieces/o_fireRing.hpp"
#include "run/pieces/o_spearParent.hpp"

namespace game {

// A piece type of `Base` whose picture is `Image`.
#define OVRA_PIECE(Name, Base, Image)                                                                        \
    class Name : public Base {                                                                               \
        OVRA_OBJECT(Name, Base)                                                                              \
                                                                                                             \
    protected:                                                                                               \
        const char* imageName() const override { return Image; }                                             \
    };

// What the swords share: the picture's slow glint; otherwise every column piece's behaviour.
class SwordPiece : public o_column01 {
public:
    SwordPiece() { animSpeed = 0.2; }
    void onCreate() override;

protected:
    virtual const char* imageName() const = 0;
};

// What the Arena's swords share: a picture that never moves.
class StillPiece : public o_column01 {
public:
    void onCreate() override;

protected:
    virtual const char* imageName() const = 0;
};

// What the lightsabers share: the blade in one of two colours, as the level table drew
// (`useBlueSword`); it stands still until its column is passed, then it hums (animates).
class LaserPiece : public o_column01 {
public:
    void onCreate() override;

protected:
    virtual const char* imageName() const = 0;      // the blue blade
    virtual const char* otherImageName() const = 0; // the other colour
};

OVRA_PIECE(o_sword01, SwordPiece, "spr_swordDown")
OVRA_PIECE(o_sword02, SwordPiece, "spr_swordUp")
OVRA_PIECE(o_arenaSword01, StillPiece, "spr_arenaSwordDown")
OVRA_PIECE(o_arenaSword02, o_arenaSword01, "spr_arenaSwordUp")
OVRA_PIECE(o_spear01, o_spearParent, "spr_spearDown")
OVRA_PIECE(o_spear02, o_spearParent, "spr_spearUp")
OVRA_PIECE(o_fireRing01, o_fireRing, "spr_fireDown")
OVRA_PIECE(o_fireRing02, o_fireRing, "spr_fireUp")

#undef OVRA_PIECE

#define OVRA_LASER_PIECE(Name, Image, OtherImage)                                                            \
    class Name : public LaserPiece {                                                                         \
        OVRA_OBJECT(Name, o_column01)                                                                        \
                                                                                                             \
    protected:                                                                                               \
        const char* imageName() const override { return Image; }                                             \
        const char* otherImageName() const override { return OtherImage; }                                   \
    };

OVRA_LASER_PIECE(o_lasersword01, "spr_laserDown01", "spr_laserDown02")
OVRA_LASER_PIECE(o_lasersword02, "spr_laserUp01", "spr_laserUp02")

#undef OVRA_LASER_PIECE

} // namespace game
