// The score display and showScore, the coin counter, and the speech box's geometry.
#include <gtest/gtest.h>

#include <cmath>

#include "screens/hud/o_numCoins.hpp"
#include "screens/hud/o_speechBubble.hpp"
#include "screens/hud/score_display.hpp"
#include "screens/hud_fixture.hpp"
#include "screens/title/o_hand01.hpp"
#include "startup/state/groups.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_common_vars.hpp"
#include "startup/state/start_up_vars.hpp"
#include "startup/text/fonts.hpp"

using hud_support::HudFixture;

namespace {

// Joins the HUD fixture to gtest, so that its helpers can be called directly in the tests below.
class ScoreDisplayTest : public HudFixture, public ::testing::Test {
protected:
    // Each test boots a fresh HUD, so score, pulse settings and coins never carry over from one
    // test to another.
    void SetUp() override { bootHud(); }
    // Looked up anew at each call. A test that destroys the display must not call it afterwards.
    game::o_scoreDisplay& display() { return one<game::o_scoreDisplay>(); }
};

// The starting values matter to later tests: a step of 1 and a pulse of 0.05 over 25 frames hold
// until showScore or scoreDisplayPulse changes them.
TEST_F(ScoreDisplayTest, TakesItsLookFromTheStartUpSettings) {
    game::o_scoreDisplay& d = display();
    EXPECT_EQ(d.font, startUpCommonVars(g()).fontScore);
    ASSERT_NE(d.font, nullptr);
    EXPECT_EQ(d.textColor, engine::colors::white);
    EXPECT_EQ(d.pulse.form, engine::Pulse::Form::Plain);
    EXPECT_DOUBLE_EQ(d.pulse.amount, 0.05);
    EXPECT_DOUBLE_EQ(d.pulse.period, 25);
    EXPECT_EQ(d.pulse.phaseEase, engine::Ease::Linear);
    EXPECT_DOUBLE_EQ(d.step, 1);
    // The score is padded with spaces to four characters.
    EXPECT_EQ(d.text(), "   0");
    // Centred in its box at the top of the screen.
    EXPECT_DOUBLE_EQ(d.centreX(), 240);
    EXPECT_FALSE(d.counting());
}

// One row of the counting table. The number of frames is the size of points divided by step, so 5
// points at 0.2 take 25 frames.
struct Counting {
    int start;
    // May be negative, in which case the display counts down.
    double points;
    double step;
    int frames; // frames until the shown value reaches the new score
};

// Adds the table's row to the booted HUD; each row runs as a test of its own.
class ShowScoreTest : public ScoreDisplayTest, public ::testing::WithParamInterface<Counting> {};

TEST_P(ShowScoreTest, CountsToTheNewScoreAtItsStep) {
    const Counting c = GetParam();
    runVars(g())._score = c.start;
    // The stored score and the shown value are separate, so both must start at the same number or
    // the display would already be counting.
    display().setValue(c.start);
    game::showScore(*game, c.points);
    // The stored score jumps to its new value at once; only the display takes its time.
    EXPECT_EQ(runVars(g())._score, c.start + static_cast<int>(c.points));
    EXPECT_DOUBLE_EQ(display().step, c.step);
    EXPECT_DOUBLE_EQ(display().target(), c.start + c.points);
    // Checks every frame before the last. From 10 with 5 points the display shows 10.2, 10.4 and
    // so on up to 14.8 in frame 24. With a single frame the loop does not run at all.
    for (int f = 1; f < c.frames; ++f) {
        frames(1);
        // The sign follows the points, so -2 from 10 gives 9.8 after the first frame. The small
        // tolerance takes up the rounding of repeated steps.
        EXPECT_NEAR(display().shown(), c.start + (c.points > 0 ? 1 : -1) * c.step * f, 1e-9) << "frame " << f;
        EXPECT_TRUE(display().counting());
    }
    frames(1);
    EXPECT_NEAR(display().shown(), c.start + c.points, 1e-9);
    EXPECT_EQ(display().text(), engine::GuiScoreLabel::format(c.start + c.points, 4));
    // Further frames must not carry the value past its target, and by now the counting has to be
    // over.
    frames(2);
    EXPECT_DOUBLE_EQ(display().shown(), c.start + c.points);
    EXPECT_FALSE(display().counting());
}

INSTANTIATE_TEST_SUITE_P(Steps, ShowScoreTest,
                         ::testing::Values(Counting{0, 1, 1, 1},     // one point: one frame
                                           Counting{10, 5, 0.2, 25}, // a coin
                                           Counting{10, 2, 0.2, 10}, // a column
                                           Counting{10, -2, 0.2, 10}));

TEST_F(ScoreDisplayTest, ScoreHoldsSixtyFourBitsAndStopsAtTheLargest) {
    // 2 to the power of 40 does not fit in 32 bits, so a narrower score would lose it.
    runVars(g())._score = game::Count{1} << 40;
    game::showScore(*game, 5);
    EXPECT_EQ(runVars(g())._score, (game::Count{1} << 40) + 5);
    // Only 2 points of room are left, so adding 5 must stop at the limit instead of wrapping
    // round.
    runVars(g())._score = game::kMaxCount - 2;
    game::showScore(*game, 5);
    EXPECT_EQ(runVars(g())._score, game::kMaxCount);
}

TEST_F(ScoreDisplayTest, ShowsTheRoundedValueAndPulsesOnlyWhileCounting) {
    // Five points at 0.2 a frame need 25 frames. After 3 the count is still going; after 33 it is
    // long done.
    game::showScore(*game, 5);
    frames(3); // 0.6 shown
    EXPECT_EQ(display().text(), "   1");
    EXPECT_TRUE(display().pulse.on);
    frames(30);
    EXPECT_EQ(display().text(), "   5");
    EXPECT_FALSE(display().pulse.on);
    // With the pulse off both scales are exactly 1, so a resting score is drawn at its normal
    // size.
    auto [sx, sy] = display().pulse.scales();
    EXPECT_DOUBLE_EQ(sx, 1);
    EXPECT_DOUBLE_EQ(sy, 1);
}

TEST_F(ScoreDisplayTest, ACoinsPulseSettingStaysForLaterCounting) {
    game::scoreDisplayPulse(*game, 0.3, 12);
    EXPECT_DOUBLE_EQ(display().pulse.amount, 0.3);
    EXPECT_DOUBLE_EQ(display().pulse.period, 12);
    // Two points keep the display counting for 10 frames, so the pulse is still on when it is
    // measured in frame 6.
    game::showScore(*game, 2);
    frames(6); // half a pulse: the full swing
    auto [sx, sy] = display().pulse.scales();
    // Half of the 12-frame period is the peak of the swing, where the scale is 1 + 0.3.
    EXPECT_NEAR(sx, 1.3, 1e-9);
    EXPECT_NEAR(sy, 1.3, 1e-9);
}

// Both functions are called with no display to talk to. The score must still rise and the pulse
// setting must do no harm.
TEST_F(ScoreDisplayTest, ShowScoreWithoutADisplayStillCountsTheScore) {
    game->destroyAll<game::o_scoreDisplay>();
    game::showScore(*game, 5);
    game::scoreDisplayPulse(*game, 0.2, 10);
    EXPECT_EQ(runVars(g())._score, 5);
}

// --- Coin counter ---------------------------------------------------------------------------------

TEST_F(ScoreDisplayTest, CoinCounterDrawsItsIconAndTheBalanceBesideIt) {
    startUpVars(g()).numCoins = 37;
    game::o_numCoins& c = game->create<game::o_numCoins>(20, 20);
    frames(1);
    ASSERT_NE(c.sprite, nullptr);
    const auto& cmds = game->displayList().cmds;
    // The HUD draws other sprites too, so the icon is found by the counter's own sprite.
    auto icon = std::find_if(cmds.begin(), cmds.end(), [&](const engine::DrawCmd& d) {
        return d.kind == engine::DrawKind::Sprite && d.sprite == c.sprite;
    });
    ASSERT_NE(icon, cmds.end());
    EXPECT_DOUBLE_EQ(icon->x, 20);
    EXPECT_DOUBLE_EQ(icon->y, 20);
    const auto lines = texts("x 37");
    // The copies come first and the text last, so front() is black and back() is white; drawn the
    // other way round, the outline would cover the text.
    ASSERT_EQ(lines.size(), 5u); // four outline copies, then the text
    const engine::DrawCmd& text = lines.back();
    EXPECT_EQ(text.color, engine::colors::white);
    EXPECT_EQ(lines.front().color, engine::colors::black);
    // The text starts 6 pixels before the icon's right side, measured from the counter's x by the
    // sprite's width.
    EXPECT_DOUBLE_EQ(text.x, 20 + c.sprite->width - 6);
    EXPECT_DOUBLE_EQ(text.y, 20);
    EXPECT_EQ(text.font, game->fonts().drawn(game::kFontStandard));
    // Vertically centred on y: the line's top is half its height above.
    EXPECT_NEAR(text.oy, -game->measure().lineHeight(text.font) / 2, 1e-9);
    EXPECT_DOUBLE_EQ(text.ox, 0); // left-aligned
}

// --- Hand and speech bubble ------------------------------------------------------------------------

TEST_F(ScoreDisplayTest, TheHandShowsTheHintBesideItselfOnlyWhileShown) {
    game::o_hand01& hand = game->create<game::o_hand01>(120, 250);
    EXPECT_DOUBLE_EQ(hand.animSpeed, 0.1);
    frames(1);
    const auto lines = texts("Tap & HOLD");
    ASSERT_EQ(lines.size(), 5u);
    // The hint stands 55 to the right of the hand and 45 below it: 120 + 55 = 175 and 250 + 45 =
    // 295.
    EXPECT_DOUBLE_EQ(lines.back().x, 175);
    EXPECT_DOUBLE_EQ(lines.back().y, 295);
    EXPECT_EQ(lines.back().color, engine::colors::white);
    EXPECT_EQ(texts("to go down").size(), 5u);
    hand.visible = false;
    // The display list is built anew for each frame, so a frame has to run before the hint can be
    // seen to be gone.
    frames(1);
    EXPECT_TRUE(texts("Tap & HOLD").empty());
}

TEST_F(ScoreDisplayTest, TheSpeechBubbleHighlightsOnATapAndLetsGoOnATouchElsewhere) {
    game::o_speechBubble& b = game->create<game::o_speechBubble>(200, 400);
    // The depth is set here along with start_depth, so that the step to -51 on a tap and the
    // return to -50 afterwards can both be read off.
    b.depth = -50;
    b.start_depth = -50;
    EXPECT_DOUBLE_EQ(b.popup_width, 480 * 0.66);
    EXPECT_EQ(b.font, game::kFontSpeech);
    EXPECT_EQ(b.bak_color, (engine::Color{128, 0, 0}));
    // Gives the picture frame the bubble was last drawn with, or -1 if it was not drawn, which no
    // expected frame can match.
    auto bubbleFrame = [&] {
        for (const auto& c : game->displayList().cmds)
            if (c.kind == engine::DrawKind::Sprite && c.sprite == b.sprite) return c.frame;
        return -1;
    };
    frames(1);
    EXPECT_EQ(bubbleFrame(), 0);

    // Sounds are counted from here on, so anything played earlier does not matter.
    const int clicks = mixer.count("snd_button");
    tap(b.x, b.y);
    EXPECT_EQ(b.highlight, 1);
    EXPECT_DOUBLE_EQ(b.depth, -51);
    EXPECT_EQ(mixer.count("snd_button"), clicks + 1);
    frames(1);
    EXPECT_EQ(bubbleFrame(), 1);
    // Its text is empty, so no box.
    for (const auto& c : game->displayList().cmds)
        EXPECT_NE(c.kind, engine::DrawKind::RoundRect);

    // With a text set, the highlighted bubble shows its line once, with no outline copies.
    b.text = "Hello";
    frames(1);
    const auto line = texts("Hello");
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(line[0].font, game->fonts().drawn(game::kFontSpeech));
    EXPECT_EQ(line[0].color, engine::colors::white);

    // A point 100 below the bubble is outside it, so the highlight goes and the depth returns.
    tap(b.x, b.y + 100); // elsewhere
    EXPECT_EQ(b.highlight, 0);
    EXPECT_DOUBLE_EQ(b.depth, -50);
    b.visible = false;
    tap(b.x, b.y); // a hidden button takes no taps
    EXPECT_EQ(b.highlight, 0);
    // Still one sound in all: neither the touch elsewhere nor the one on the hidden bubble
    // clicked.
    EXPECT_EQ(mixer.count("snd_button"), clicks + 1);
}

// --- Speech box -----------------------------------------------------------------------------------

class Anchor : public game::GameObject {
    OVRA_OBJECT(Anchor, game::GameObject)
};

// One placement: where the anchor stands, whether below is forced, and the side where the box must
// end up.
struct BoxCase {
    const char* name;
    double ax, ay;
    bool forceBelow;
    bool expectBelow;
};

class MessageBoxTest : public ScoreDisplayTest, public ::testing::WithParamInterface<BoxCase> {
protected:
    // A 48 by 36 picture with its origin in the middle, so its edges lie 18 above and below the
    // anchor's y.
    engine::SpriteInfo spr = [] {
        engine::SpriteInfo s;
        s.name = "anchor";
        s.width = 48, s.height = 36;
        s.originX = 24, s.originY = 18;
        s.mask = {0, 0, 48, 36};
        s.frames.resize(1);
        return s;
    }();
};

TEST_P(MessageBoxTest, PlacesTheBoxThePointerAndTheText) {
    const BoxCase c = GetParam();
    Anchor& a = game->create<Anchor>(c.ax, c.ay);
    a.sprite = &spr;
    // The box is 144 wide inside, and p is the padding from which all the other margins are built.
    const double width = 480 * 0.3, p = 2;
    // A list of its own keeps the HUD's drawing out, so the commands can be checked by position.
    engine::DisplayList list;
    engine::DrawState state;
    engine::Draw d(list, state, game->fontMetrics());
    d.setFont(game->fonts().drawn(game::kFontSpeech));
    d.setColor(engine::colors::black);
    const std::string text = "Don't touch me!";
    // The text wraps at the given width, so the height is one line's height times the number of
    // lines.
    const double h = game->measure().lineHeight(d.font()) *
                     static_cast<double>(game->measure().wrap(d.font(), text, width).size());
    ASSERT_GT(h, 0);
    // False means the box was drawn; the last test in this file shows the cases that return true.
    ASSERT_FALSE(game::draw_messagebox(d, *game, text, width, p, &a, engine::colors::white, c.forceBelow));

    double x0 = c.ax;
    // The box moves left only by what would stick out at the right. An anchor at 440 gives 440 +
    // 144 + 8 - 480 = 112, so x0 is 328; at 200 nothing sticks out and x0 stays 200.
    x0 -= std::max(0.0, x0 + width + 4 * p - 480);
    // Above the anchor the top is its y less 8, 36 and the text's height. For y = 40 that is below
    // zero, so the box opens underneath, at 40 + 36 + 4 = 80.
    const double above = c.ay - 4 * p - spr.height - h;
    // Checks the table against the rule, so that a wrongly written row is not taken for a drawing
    // fault.
    ASSERT_EQ(c.expectBelow, above < 0 || c.forceBelow) << "case data";
    const double y0 = c.expectBelow ? c.ay + spr.height + 2 * p : above;

    // The order matters, as later commands cover earlier ones: pointer, black frame, white fill,
    // then the text.
    ASSERT_EQ(list.cmds.size(), 4u);
    const engine::DrawCmd& tri = list.cmds[0];
    const engine::DrawCmd& frame = list.cmds[1];
    const engine::DrawCmd& fill = list.cmds[2];
    const engine::DrawCmd& line = list.cmds[3];
    EXPECT_EQ(tri.kind, engine::DrawKind::Triangle);
    EXPECT_DOUBLE_EQ(tri.x, c.ax);
    // The tip stays 5 pixels clear of the sprite: for an anchor at y = 300 it is at 323 below or
    // 277 above. The base reaches into the frame, so no gap shows between them.
    if (c.expectBelow) {
        EXPECT_DOUBLE_EQ(tri.y, c.ay + spr.height * 0.5 + 5);
        EXPECT_DOUBLE_EQ(tri.y2, y0 - p + 1);
    } else {
        EXPECT_DOUBLE_EQ(tri.y, c.ay - spr.height * 0.5 - 5);
        EXPECT_DOUBLE_EQ(tri.y2, y0 + h + 2 * p - 1);
    }
    // The base is 2p wide and centred on the anchor, even if the box has moved left. Which corner
    // comes first is left open.
    EXPECT_DOUBLE_EQ(std::fabs(tri.x2 - c.ax), p);
    EXPECT_DOUBLE_EQ(tri.x3 - c.ax, -(tri.x2 - c.ax));
    EXPECT_EQ(tri.color, engine::colors::black);

    EXPECT_EQ(frame.kind, engine::DrawKind::RoundRect);
    EXPECT_DOUBLE_EQ(frame.x, x0 - p);
    EXPECT_DOUBLE_EQ(frame.y, y0 - p);
    EXPECT_DOUBLE_EQ(frame.x2, x0 + width + 3 * p);
    EXPECT_DOUBLE_EQ(frame.y2, y0 + h + 3 * p);
    EXPECT_EQ(frame.color, engine::colors::black);
    // At the limit the frame ends at 328 + 144 + 6 = 478, exactly p short of the screen's edge.
    EXPECT_LE(frame.x2, 480 - p + 1e-9); // never past the right edge

    EXPECT_EQ(fill.kind, engine::DrawKind::Rect);
    // The fill lies p inside the frame on all four sides, which leaves a black border 2 pixels
    // wide.
    EXPECT_DOUBLE_EQ(fill.x, x0);
    EXPECT_DOUBLE_EQ(fill.y, y0);
    EXPECT_DOUBLE_EQ(fill.x2, x0 + width + 2 * p);
    EXPECT_DOUBLE_EQ(fill.y2, y0 + h + 2 * p);
    EXPECT_EQ(fill.color, engine::colors::white);

    EXPECT_EQ(line.kind, engine::DrawKind::Text);
    // The x given is the middle of the wrapping width, not the left end of the text.
    EXPECT_DOUBLE_EQ(line.x, x0 + p + width / 2);
    EXPECT_DOUBLE_EQ(line.y, y0 + p);
    EXPECT_EQ(line.color, engine::colors::black);
    // The caller's colour is its own again afterwards.
    EXPECT_EQ(d.color(), engine::colors::black);
}

// Between them the rows cover both sides, the forced case with plenty of room above, the shift at
// the right edge, and both limits at once in the corner. The names become the test names.
INSTANTIATE_TEST_SUITE_P(Placement, MessageBoxTest,
                         ::testing::Values(BoxCase{"Above", 200, 300, false, false},
                                           BoxCase{"NearTheTopOpensBelow", 200, 40, false, true},
                                           BoxCase{"ForcedBelow", 200, 300, true, true},
                                           BoxCase{"NearTheRightEdgeShiftsLeft", 440, 300, false, false},
                                           BoxCase{"TopRightCorner", 460, 10, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScoreDisplayTest, MessageBoxDrawsNothingWithoutAnAnchorOrText) {
    engine::DisplayList list;
    engine::DrawState state;
    engine::Draw d(list, state, game->fontMetrics());
    d.setFont(game->fonts().drawn(game::kFontSpeech));
    Anchor& a = game->create<Anchor>(100, 300);
    // True reports that nothing was drawn. The three calls fail for one reason each: no anchor, no
    // text, and an anchor already destroyed.
    EXPECT_TRUE(game::draw_messagebox(d, *game, "Hi", 100, 2, nullptr, engine::colors::white, false));
    EXPECT_TRUE(game::draw_messagebox(d, *game, "", 100, 2, &a, engine::colors::white, false));
    // No frame runs after this, so the pointer is passed on while the anchor is marked as
    // destroyed.
    a.destroy();
    EXPECT_TRUE(game::draw_messagebox(d, *game, "Hi", 100, 2, &a, engine::colors::white, false));
    // All three calls share this list, so one check covers them all.
    EXPECT_TRUE(list.cmds.empty());
}

} // namespace
