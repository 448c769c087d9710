// The display lists of real frames, field by field, against recordings: the title as it first
// settles, an Outer Space run in full flight (columns, ufos, coins, the score in sprite and drawn
// fonts) and the same run paused (the frame under the panel drawn as a picture). Guards the
// layout of draw commands: a change to how commands are stored must give back exactly the
// recorded values.
//
// A change that is meant to alter what is drawn re-records them:
//   OVRA_RECORD_LISTS=1 ./build/dev/test_scenarios --gtest_filter='RecordedDisplayList.*'
// and the diff of tests/scenarios/recorded/ is part of the review.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/autopilot.hpp"
#include "engine/display_list.hpp"
#include "run/run_fixture.hpp"
#include "startup/state/groups.hpp"
#include "startup/state/start_up_vars.hpp"

namespace {

std::string number(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

std::string fontName(const engine::Font* f) {
    if (!f) return "-";
    if (f->isSprite()) return f->strip() ? "strip:" + f->strip()->name : "strip:-";
    return f->family() + (f->bold() ? " bold " : " ") + number(f->size());
}

// One line a command, every field the renderer reads; a picture's own list follows, indented.
void describe(const engine::DisplayList& list, std::ostringstream& out, const std::string& indent) {
    out << indent << "clear " << int(list.clearColor.r) << ' ' << int(list.clearColor.g) << ' '
        << int(list.clearColor.b) << '\n';
    for (const engine::DrawCmd& c : list.cmds) {
        out << indent << static_cast<int>(c.kind);
        for (double v : {c.x, c.y, c.x2, c.y2, c.x3, c.y3, c.ox, c.oy, c.xscale, c.yscale, c.angle, c.radius,
                         c.width, c.blur, c.alpha})
            out << ' ' << number(v);
        out << ' ' << c.outline << " rgb " << int(c.color.r) << ',' << int(c.color.g) << ',' << int(c.color.b)
            << " sprite " << (c.sprite ? c.sprite->name : "-") << ' ' << c.frame << " font "
            << fontName(c.font) << " text [" << c.text << "]\n";
        if (const engine::DisplayList* pic = list.pictureOf(c)) describe(*pic, out, indent + "  ");
    }
}

std::string describe(const engine::DisplayList& list) {
    std::ostringstream out;
    describe(list, out, "");
    return out.str();
}

void compareWithRecording(const std::string& name, const std::string& actual) {
    const std::string path = std::string(OVRA_TESTS_DIR) + "/scenarios/recorded/" + name;
    if (const char* rec = std::getenv("OVRA_RECORD_LISTS"); rec && *rec == '1') {
        std::ofstream(path, std::ios::binary) << actual;
        GTEST_SKIP() << "recorded " << path;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "no recording " << path;
    std::stringstream expected;
    expected << in.rdbuf();
    std::istringstream want(expected.str()), got(actual);
    std::string w, a;
    for (int line = 1; std::getline(want, w); ++line) {
        ASSERT_TRUE(std::getline(got, a)) << name << ": the list ends before line " << line;
        ASSERT_EQ(a, w) << name << ":" << line;
    }
    EXPECT_FALSE(std::getline(got, a)) << name << ": the list has more commands than recorded: " << a;
}

struct RecordedDisplayList : ::testing::Test, run_support::RunFixture {};

TEST_F(RecordedDisplayList, TitleFrame) {
    bootWithArt(5);
    frames(14);
    compareWithRecording("title_frame15.txt", describe(game->displayList()));
}

TEST_F(RecordedDisplayList, BusyOuterSpaceFrame) {
    bootWithArt(5);
    startUpVars(g()).hitActive = 0; // the run never ends
    startRun(5);
    startUpVars(g()).hitActive = 0;
    auto pilot = app::makeAutopilot();
    for (int i = 0; i < 1200; ++i) {
        engine::FrameInput in;
        pilot(*game, in);
        game->runFrame(in);
    }
    ASSERT_GT(game->displayList().cmds.size(), 30u) << "a busy frame";
    compareWithRecording("outer_space_frame1200.txt", describe(game->displayList()));

    // The pause button: the paused screen draws the last frame as a picture under its panel.
    for (auto type : {engine::InputEvent::Type::TouchDown, engine::InputEvent::Type::TouchUp}) {
        engine::FrameInput in;
        engine::InputEvent e;
        e.type = type;
        e.x = 444, e.y = 36;
        in.events.push_back(e);
        game->runFrame(in);
    }
    frames(10);
    compareWithRecording("outer_space_paused.txt", describe(game->displayList()));
}

} // namespace
