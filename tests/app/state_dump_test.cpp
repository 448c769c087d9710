// State dumps: the frame, the room and every live instance with its engine state and its own
// named fields, in a stable order.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/state_dump.hpp"
#include "startup/game_fixture.hpp"
#include "startup/global_state.hpp"
#include "startup/levels/o_Level.hpp"
#include "startup/state/groups.hpp"
#include "startup/state/level_table_vars.hpp"

namespace {

class o_testKite : public game::GameObject {
    OVRA_OBJECT(o_testKite, game::GameObject)
public:
    // The fourth alarm starts at 40, so the dump after two frames must show 38 in that place.
    void onCreate() override { alarm[3] = 40; }
    void describe(nlohmann::ordered_json& out) const override {
        out["tugs"] = tugs;
        out["colour"] = colour;
    }
    int tugs = 3;
    std::string colour = "red";
};

// Has no sprite and no fields of its own, to show what the dump gives for an instance with nothing
// added.
class o_testPebble : public game::GameObject {
    OVRA_OBJECT(o_testPebble, game::GameObject)
};

class StateDumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        kite.name = "spr_kite";
        kite.width = 40, kite.height = 20;
        kite.originX = 20, kite.originY = 10;
        // The box runs from 18 left to 18 right of the origin and from 6 above to 8 below it. The
        // uneven heights would show up a box wrongly flipped top to bottom.
        kite.mask = {2, 4, 38, 18};
        kite.frames.resize(4);
        room.name = "rm_sky";
        // The instance keeps a pointer to the fixture's sprite, so the fixture must outlive the
        // game; each test's game is local to its body.
        room.place<o_testKite>(100, 200, [this](o_testKite& k) {
            k.sprite = &kite;
            k.xscale = -2; // mirrored and doubled: the box flips about the origin
            k.hspeed = -1.5;
            k.depth = -10;
            k.animSpeed = 0.25;
        });
        room.place<o_testPebble>(5, 6);
    }
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ovra_dump_" + std::to_string(::getpid()));
    engine::SpriteInfo kite;
    engine::RoomDef room;
};

} // namespace

TEST_F(StateDumpTest, ListsLiveInstancesWithTheirState) {
    game::Game g(game::GameConfig{dir});
    // Dumping before a room has started must work too, with a null room and no instances.
    const auto before = app::dumpState(g);
    EXPECT_TRUE(before["room"].is_null());
    EXPECT_TRUE(before["instances"].empty());

    g.start(room);
    // Two frames move every counter the dump shows: x goes from 100 to 97 at -1.5 a frame, the
    // picture from 0 to 0.5 at 0.25, and the alarm from 40 to 38.
    g.runFrame({});
    g.runFrame({});
    auto& extra = g.create<o_testPebble>(1, 1);
    extra.destroy(); // gone at once: not listed even before it is freed

    const auto s = app::dumpState(g);
    std::vector<std::string> keys;
    for (const auto& [k, v] : s.items())
        keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"frame", "room", "global", "levels", "instances"}));
    EXPECT_EQ(s["frame"], 2);
    EXPECT_EQ(s["room"], "rm_sky");
    EXPECT_TRUE(s["global"].is_object());
    EXPECT_TRUE(s["levels"].is_array());
    ASSERT_EQ(s["instances"].size(), 2u);

    // Compared as one text, which also pins the order of the keys and the number format. The box
    // follows from the scale of -2: 18 px on either side become 36, so 97 gives 61 to 133, while
    // the unscaled height gives 194 to 208.
    const auto& k = s["instances"][0];
    EXPECT_EQ(k.dump(), R"({"type":"o_testKite","id":100001,"x":97.0,"y":200.0,)"
                        R"("bbox":{"left":61.0,"top":194.0,"right":133.0,"bottom":208.0},)"
                        R"("hspeed":-1.5,"vspeed":0.0,"visible":true,"alpha":1.0,"xscale":-2.0,"yscale":1.0,)"
                        R"("sprite":"spr_kite","frame":0.5,"depth":-10.0,)"
                        R"("alarms":[-1,-1,-1,38,-1,-1,-1,-1,-1,-1,-1,-1],)"
                        R"("fields":{"tugs":3,"colour":"red"}})");

    const auto& p = s["instances"][1];
    EXPECT_EQ(p["type"], "o_testPebble");
    EXPECT_TRUE(p["sprite"].is_null());
    // Without a sprite the box shrinks to the point where the instance stands.
    EXPECT_EQ(p["bbox"].dump(), R"({"left":5.0,"top":6.0,"right":5.0,"bottom":6.0})");
    EXPECT_EQ(p["fields"].dump(), "{}");
    std::filesystem::remove_all(dir);
}

// The game-wide fields as a booted game dumps them: every field its group lists, in that order,
// secrets by length only, fonts, sprites and records by name or id.
TEST(StateDumpGlobal, ShowsEveryListedFieldInItsForm) {
    testing_support::GameFixture f;
    game::Game& game = f.boot();
    const nlohmann::ordered_json global = app::dumpGlobal(game);
    std::vector<std::string> listed, dumped;
    // Collects the names from the same list the dump should follow. The default argument lets the
    // function take fields listed with or without a way to be shown.
    game.state().forEachField(
        [&](const char* name, const auto&, game::Shown = game::Shown::Plain) { listed.emplace_back(name); });
    for (const auto& [k, v] : global.items())
        dumped.push_back(k);
    // Comparing the two lists whole catches a missing field, an extra one and a changed order.
    EXPECT_EQ(dumped, listed);

    EXPECT_EQ(global["fun1"], "11 characters");
    EXPECT_EQ(global["fun2"], "9 characters");
    EXPECT_EQ(global["fontScore"], "fontScore");
    // A field that points at nothing is still dumped, as null, so its key stays in the list.
    EXPECT_EQ(global["levelSound"], nullptr);
    EXPECT_EQ(global["obst"], nullptr);
    EXPECT_EQ(global["Levels"][2], levelTableVars(game.state()).Levels[2]->id());

    const nlohmann::ordered_json levels = app::dumpLevels(game);
    ASSERT_EQ(levels.size(), 5u);
    // The type's number does not follow the place in the table: the second entry is o_Level05,
    // while its eLevel is 2.
    EXPECT_EQ(levels[1]["type"], "o_Level05");
    EXPECT_EQ(levels[1]["eLevel"], 2);
    EXPECT_EQ(levels[1]["strUnlocked"], "ARENA");
    EXPECT_TRUE(levels[4].contains("lvlPlays"));
}
