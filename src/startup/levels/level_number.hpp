#pragma once
// The five levels by number, as the level records (`eLevel`), the selected level
// (`lastBackground`) and the settings file ("Level" + number) name them. The table index of a
// level is its number − 1 (getLevelFromEnum / getLevelFromInd). Plain ints underneath, so the
// state dump and the settings file show the numbers themselves.
namespace game {

enum LevelNumber : int {
    kDesertTown = 1,
    kArena = 2,
    kAncientCity = 3,
    kMountainVillage = 4,
    kOuterSpace = 5,
};

} // namespace game
