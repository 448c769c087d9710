#pragma once
// The five level records' types, each filled from its level's profile at creation. They differ
// in name only; the names are the game's own (state dumps and traces show them) and do not follow
// the level numbers. `kRecordMakers` creates them in level-number order, the level table's order.
#include <array>

#include "startup/levels/level_profile.hpp"
#include "startup/levels/o_Level.hpp"

namespace game {

template <int Level> class LevelRecordOf : public o_Level {
public:
    void onCreate() override {
        o_Level::onCreate();
        applyProfile(levelProfile(Level));
    }
};

#define OVRA_LEVEL_RECORD(Name, Level)                                                                       \
    class Name : public LevelRecordOf<Level> {                                                               \
        OVRA_OBJECT(Name, o_Level)                                                                           \
    };

OVRA_LEVEL_RECORD(o_Level01, kDesertTown)
OVRA_LEVEL_RECORD(o_Level05, kArena)
OVRA_LEVEL_RECORD(o_Level02, kAncientCity)
OVRA_LEVEL_RECORD(o_Level03, kMountainVillage)
OVRA_LEVEL_RECORD(o_Level04, kOuterSpace)

#undef OVRA_LEVEL_RECORD

template <class Record> o_Level& makeRecord(Game& game) {
    return game.create<Record>(0, 0);
}

// One record type a level, in level-number order; sized by the profile table, so a level added
// there and not here does not compile.
inline constexpr std::array<o_Level& (*)(Game&), kLevelCount> kRecordMakers{
    &makeRecord<o_Level01>, &makeRecord<o_Level05>, &makeRecord<o_Level02>, &makeRecord<o_Level03>,
    &makeRecord<o_Level04>};

} // namespace game
