// The level select: a tile per level laid out from the table, its frame and name from the
// level's state, and taps that start unlocked levels or buzz on locked ones.
#include <gtest/gtest.h>

#include "screens/levels/o_levelGUI.hpp"
#include "screens/menu_fixture.hpp"
#include "startup/levels/o_Level.hpp"
#include "startup/state/groups.hpp"
#include "startup/state/start_up_vars.hpp"

using namespace game;
using menu_support::MenuFixture;

namespace {

// A failed ASSERT in this void helper only leaves the helper, so the calling test would go on in
// whatever room the game is in.
void openLevelSelect(MenuFixture& f) {
    f.game->gotoRoom(rm_levels());
    f.frames(1);
    ASSERT_EQ(f.roomName(), "rm_levels");
}

// Tiles are matched by the level record they hold, and a tile without a record is passed over. The
// result is null when no tile has that level, and the pointer is only good while the room's tiles
// live.
o_levelGUI* tileOf(Game& game, int level) {
    o_levelGUI* found = nullptr;
    game.forEach<o_levelGUI>([&](o_levelGUI& t) {
        if (t.lvlObj && t.lvlObj->eLevel == level) found = &t;
    });
    return found;
}

} // namespace

TEST(LevelSelect, FreshInstallShowsOnlyDesertTownOpen) {
    MenuFixture f;
    f.bootMenu();
    openLevelSelect(f);
    ASSERT_EQ(f.game->count<o_levelGUI>(), 5);
    struct Place {
        int level;
        double x, y;
    };
    for (const Place p : {Place{1, 105, 110}, Place{2, 265, 110}, Place{3, 105, 255}, Place{4, 265, 255},
                          Place{5, 195, 375}}) {
        const o_levelGUI* t = tileOf(*f.game, p.level);
        ASSERT_NE(t, nullptr) << p.level;
        EXPECT_EQ(t->x, p.x) << p.level;
        EXPECT_EQ(t->y, p.y) << p.level;
        EXPECT_EQ(t->frame, p.level == 1 ? 1 : 0) << p.level;
    }
    f.frames(1);
    EXPECT_EQ(f.texts("DESERT").size(), 5u) << "the open tile shows its name, on two lines, outlined";
    EXPECT_EQ(f.texts("TOWN").size(), 5u);
    EXPECT_TRUE(f.texts("ARENA").empty()) << "locked tiles show none";
    EXPECT_EQ(f.texts("Select a Level").size(), 1u);

    // A locked tile buzzes and shakes (seen even muted), then stands still where it was.
    const o_levelGUI& locked = *tileOf(*f.game, 3);
    // Reads the tile's place from the drawn commands, because the shake moves the picture while
    // the instance's own x is the resting place. Levels 3 and 4 share the row at y 255, at x 105
    // and 265, so x below 200 picks out level 3. A result of -1 means no such sprite was drawn.
    auto drawnX = [&] {
        for (const auto& c : f.game->displayList().cmds)
            if (c.sprite && c.sprite->name == "spr_levelGUI" && c.y == locked.y && c.x < 200) return c.x;
        return -1.0;
    };
    f.tapOn(locked);
    f.frames(2);
    EXPECT_EQ(f.plays("snd_lockedLevel"), 1);
    EXPECT_EQ(f.plays("snd_unlockedLevel2"), 0);
    EXPECT_EQ(f.roomName(), "rm_levels");
    EXPECT_NE(drawnX(), locked.x);
    f.frames(o_levelGUI::kShakeFrames);
    EXPECT_EQ(drawnX(), locked.x);
}

TEST(LevelSelect, StarsShowInTheFrameAndAnOpenTileStartsItsLevel) {
    MenuFixture f;
    // The stars have to be in the settings file before the boot. Nothing is written about
    // unlocking, yet both tiles turn out open.
    f.edit([](engine::IniStore& ini) {
        ini.writeString("Level2", "init3", testing_support::storedValue(3, kStarsMarkers));
        ini.writeString("Level5", "init3", testing_support::storedValue(1, kStarsMarkers));
    });
    f.bootMenu();
    openLevelSelect(f);
    // An open tile's frame is its stars plus one: 3 stars give frame 4 and 1 star gives frame 2.
    // Frame 0 is left for locked tiles.
    EXPECT_EQ(tileOf(*f.game, 2)->frame, 4);
    EXPECT_EQ(tileOf(*f.game, 5)->frame, 2);

    f.tapOn(*tileOf(*f.game, 5)); // the tile under the grid is Outer Space's
    EXPECT_EQ(f.roomName(), "rm_game");
    EXPECT_EQ(f.plays("snd_unlockedLevel2"), 1);
    EXPECT_EQ(startUpVars(f.g()).lastBackground, 5);
    EXPECT_EQ(f.read("Temp", "Temp3"), "5");
}

TEST(LevelSelect, WithEffectsOffTapsAreSilentButStillStart) {
    MenuFixture f;
    f.edit([](engine::IniStore& ini) { ini.writeReal("Settings", "soundEffectsOn", 0); });
    f.bootMenu();
    openLevelSelect(f);
    // Level 2 is locked on a fresh install. It is tapped first because the tap on level 1 leaves
    // this room.
    f.tapOn(*tileOf(*f.game, 2));
    EXPECT_EQ(f.plays("snd_lockedLevel"), 0);
    f.tapOn(*tileOf(*f.game, 1));
    EXPECT_EQ(f.plays("snd_unlockedLevel2"), 0);
    EXPECT_EQ(f.roomName(), "rm_game");
}

TEST(LevelSelect, TheBackKeyGoesToTheTitle) {
    MenuFixture f;
    f.bootMenu();
    openLevelSelect(f);
    f.key(engine::keys::Back);
    EXPECT_EQ(f.roomName(), "rm_start");
}

TEST(LevelSelect, TheNameSitsFurtherInTheNarrowerItIs) {
    struct Case {
        double width, offset;
    };
    // The upper limits belong to their step: a width of 50 still gives 14, while 50.5 gives 12. In
    // the same way 65 gives 8 and 65.5 drops to 2.
    for (const Case c : {Case{0, 14}, Case{50, 14}, Case{50.5, 12}, Case{55, 12}, Case{60, 8}, Case{65, 8},
                         Case{65.5, 2}, Case{200, 2}})
        EXPECT_EQ(levelNameOffset(c.width), c.offset) << c.width;
}
