// The level profiles: one row a level, keyed by its number, and the run's code reading the row it
// is given, so a new level is a new row. A sixth level (a test level, not shipped) shows it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/random.hpp"
#include "run/obstacles/piece_types.hpp"
#include "run/pickups/o_ctr_QM.hpp"
#include "run/run_fixture.hpp"
#include "stages/stage_controllers.hpp"
#include "startup/levels/level_profile.hpp"
#include "startup/levels/level_records.hpp"
#include "startup/text/texts.hpp"

using namespace game;

namespace {

constexpr std::array<int, 2> kTestChoices{kCoinMagnet, kSmallerBalloon};

// A sixth level as a new level would be written: one row. Not shipped.
constexpr LevelProfile kSixthLevel{.number = kLevelCount + 1,
                                   .name = "Test Lagoon",
                                   .background = "bg_desert",
                                   .labelText = 13,
                                   .difficulty = 1,
                                   .obstForLevel = 12,
                                   .pointsObstacle = 3,
                                   .topPiece = "o_spear01",
                                   .bottomPiece = "o_sword02",
                                   .music = "snd_music_arena",
                                   .stageController = "o_ctr_arena",
                                   .inSpace = false,
                                   .smoke = false,
                                   .weather = Weather::Showers,
                                   .rings = false,
                                   .birds = {"spr_goose", "spr_dove", 0.25},
                                   .birdAnimSpeed = 0.4,
                                   .birdSound = "snd_bird02",
                                   .clearSkyCoin = "spr_noBirds",
                                   .waveBirds = {"spr_phoenix"},
                                   .waveGrowsWithPlay = false,
                                   .waveHelpText = 22,
                                   .powerUpChoices = kTestChoices,
                                   .shorterFirstText = 37,
                                   .shorterSecondText = 28,
                                   .shorterIcon = 1,
                                   .firstRunHelp = false};
static_assert(kSixthLevel.number == 6);

} // namespace

TEST(LevelProfiles, OneRowPerLevelKeyedByItsNumber) {
    static_assert(kLevelProfiles.size() == kRecordMakers.size(), "every level has its record type");
    std::set<std::string> names;
    for (int n = 1; n <= kLevelCount; ++n) {
        const LevelProfile& p = levelProfile(n);
        EXPECT_EQ(p.number, n);
        EXPECT_TRUE(names.insert(p.name).second) << p.name;
        // What the run resolves by name exists.
        EXPECT_NE(pieceTypeByName(p.topPiece), nullptr) << p.name;
        EXPECT_NE(pieceTypeByName(p.bottomPiece), nullptr) << p.name;
        EXPECT_FALSE(p.powerUpChoices.empty()) << p.name;
    }
    EXPECT_EQ(&levelProfile(0), &kLevelProfiles[0]) << "a number outside the table reads the first row";
    EXPECT_EQ(&levelProfile(kLevelCount + 1), &kLevelProfiles[0]);
}

TEST(LevelProfiles, EveryStageControllerNamedExists) {
    run_support::RunFixture f;
    f.bootWithArt();
    for (const LevelProfile& p : kLevelProfiles) {
        if (!p.stageController) continue;
        const int before = static_cast<int>(f.game->instances().size());
        EXPECT_TRUE(createStageController(*f.game, p.stageController)) << p.name;
        EXPECT_GT(static_cast<int>(f.game->instances().size()), before) << p.name;
    }
    EXPECT_FALSE(createStageController(*f.game, "o_no_such_controller"));
}

TEST(LevelProfiles, ASixthLevelsRowIsWhatTheCodeReads) {
    // Power-ups: its own choices, texts and badge.
    EXPECT_EQ(kSixthLevel.powerUpChoices.size(), 2u);
    const PowerUpLines lines = powerUpLines(kShorterColumns, kSixthLevel, 0);
    EXPECT_EQ(lines.first, sGetText(0, 37));
    EXPECT_EQ(lines.second, sGetText(0, 28));
    EXPECT_EQ(powerUpLines(kCoinMagnet, kSixthLevel, 0).second, "Magnet!");

    // Its birds: both of its pictures, drawn with its odds; one picture draws nothing.
    engine::Random rnd(5);
    int geese = 0;
    for (int i = 0; i < 400; ++i) {
        const std::string image = pickFlyer(kSixthLevel.birds, rnd);
        ASSERT_TRUE(image == "spr_goose" || image == "spr_dove") << image;
        geese += image == "spr_goose" ? 1 : 0;
    }
    EXPECT_GT(geese, 60);
    EXPECT_LT(geese, 140);
    engine::Random a(9), b(9);
    EXPECT_STREQ(pickFlyer(kSixthLevel.waveBirds, a), "spr_phoenix");
    EXPECT_EQ(a.integer(0, 1000000), b.integer(0, 1000000)) << "a single picture takes no draw";

    // Its pieces are pieces the run knows, mixed as the row says.
    EXPECT_EQ(pieceTypeByName(kSixthLevel.topPiece)->name, "o_spear01");
    EXPECT_EQ(pieceTypeByName(kSixthLevel.bottomPiece)->name, "o_sword02");
}
