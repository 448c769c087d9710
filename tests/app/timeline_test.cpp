// Input timelines: what the parser accepts, what it refuses (with the line), delivery by frame,
// and that a recording reads back as the same events.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/timeline.hpp"

using app::Timeline;
using app::TimelineError;
using engine::InputEvent;
using Type = engine::InputEvent::Type;

namespace {

// EXPECT_TRUE rather than ASSERT_TRUE, because a gtest ASSERT can only return from a void
// function. After a failed parse the caller therefore still gets whatever the timeline holds, so
// tests check sizes before they index into it.
Timeline parseOk(const std::string& text) {
    std::istringstream in(text);
    Timeline t;
    TimelineError e;
    EXPECT_TRUE(app::parseTimeline(in, t, e)) << "line " << e.line << ": " << e.message;
    return t;
}

// Fields left out of a row stay zero and are still compared, so a key row also checks that its
// coordinates are 0, and a suspend row checks that it carries neither a position nor a key.
struct Expected {
    long frame;
    Type type;
    double x = 0, y = 0;
    int key = 0;
};

} // namespace

TEST(Timeline, ReadsEveryEventKindInFileOrder) {
    // The spacing varies on purpose: a blank line, leading spaces, a tab as separator, a carriage
    // return before the newline and a comment after the fields must all leave the events
    // unchanged.
    const Timeline t = parseOk("# seed 42\n"
                               "\n"
                               "  3 touch-down 240 300\n"
                               "3 touch-up 240.5 -12.25   # same frame: after the press\n"
                               "# a whole-line comment\n"
                               "4\ttouch-move 1e2 0\r\n"
                               "7 key-down down\n"
                               "7 key-up back\n"
                               "9 key-down x\n"
                               "9 key-down 7\n"
                               "12 suspend\n");
    // Fatal, since the next line dereferences the optional.
    ASSERT_TRUE(t.seed.has_value());
    EXPECT_EQ(*t.seed, 42u);
    const std::vector<Expected> want{
        {3, Type::TouchDown, 240, 300},
        {3, Type::TouchUp, 240.5, -12.25},
        {4, Type::TouchMove, 100, 0},
        {7, Type::KeyDown, 0, 0, engine::keys::Down},
        {7, Type::KeyUp, 0, 0, engine::keys::Back},
        {9, Type::KeyDown, 0, 0, engine::keys::X},
        {9, Type::KeyDown, 0, 0, '7'},
        {12, Type::Suspend},
    };
    // Fatal as well: the loop indexes both vectors by the expected size.
    ASSERT_EQ(t.events.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("event " + std::to_string(i));
        EXPECT_EQ(t.events[i].frame, want[i].frame);
        EXPECT_EQ(t.events[i].event.type, want[i].type);
        EXPECT_DOUBLE_EQ(t.events[i].event.x, want[i].x);
        EXPECT_DOUBLE_EQ(t.events[i].event.y, want[i].y);
        EXPECT_EQ(t.events[i].event.key, want[i].key);
    }
}

TEST(Timeline, SeedCountsOnlyOnTheFirstLine) {
    EXPECT_FALSE(parseOk("").seed.has_value());
    // A seed line after an event is an ordinary comment: it sets nothing and is no error either.
    EXPECT_FALSE(parseOk("1 suspend\n# seed 5\n").seed.has_value());
    // The whole word has to match. Here "seeds" leaves a plain comment, whereas "# seed many" is
    // refused in the next test.
    EXPECT_FALSE(parseOk("# seeds are nice\n").seed.has_value());
    // This is 2^64 - 1, the largest unsigned 64-bit value, so the seed may not pass through a
    // signed or floating type on its way.
    EXPECT_EQ(parseOk("#   seed   18446744073709551615\n").seed, 18446744073709551615ull);
}

TEST(Timeline, RefusesMalformedLinesNamingTheLine) {
    struct Case {
        const char* text;
        int line;
        const char* message; // part of the message
    };
    const Case cases[] = {
        {"1 jump\n", 1, "unknown event 'jump'"},
        {"1 suspend\n\n2 Touch-Down 1 2\n", 3, "unknown event 'Touch-Down'"},
        {"5\n", 1, "has no event"},
        {"1 touch-down 10\n", 1, "touch-down takes X and Y, got 1 field"},
        {"1 touch-up 10 20 30\n", 1, "touch-up takes X and Y, got 3 fields"},
        {"1 key-down\n", 1, "key-down takes a key name, got 0 fields"},
        {"1 key-up down back\n", 1, "key-up takes a key name, got 2 fields"},
        {"1 suspend now\n", 1, "suspend takes nothing more, got 1 field"},
        {"x touch-down 1 2\n", 1, "'x' is not a frame number"},
        {"0 suspend\n", 1, "'0' is not a frame number"},
        {"-3 suspend\n", 1, "'-3' is not a frame number"},
        {"2.5 suspend\n", 1, "'2.5' is not a frame number"},
        {"1 touch-down ten 20\n", 1, "X 'ten' is not a finite number"},
        {"1 touch-down 10 20px\n", 1, "Y '20px' is not a finite number"},
        {"1 touch-move nan 20\n", 1, "X 'nan' is not a finite number"},
        {"1 touch-move 10 inf\n", 1, "Y 'inf' is not a finite number"},
        {"1 touch-move 10 1e999\n", 1, "Y '1e999' is not a finite number"},
        {"1 key-down f1\n", 1, "unknown key 'f1'"},
        {"1 key-down X\n", 1, "unknown key 'X'"},
        {"10 suspend\n10 suspend\n9 suspend\n", 3, "frame 9 is before frame 10"},
        {"# seed many\n", 1, "seed line needs one whole number"},
        {"# seed -1\n", 1, "seed line needs one whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::istringstream in(c.text);
        Timeline t;
        TimelineError e;
        // Fatal, because the error's fields are only worth comparing after a refusal; it also ends
        // the loop, so later cases do not run.
        ASSERT_FALSE(app::parseTimeline(in, t, e));
        EXPECT_EQ(e.line, c.line);
        EXPECT_NE(e.message.find(c.message), std::string::npos) << e.message;
    }
}

TEST(Timeline, DeliversEachFramesEventsOnce) {
    const Timeline t = parseOk("2 key-down down\n2 key-up down\n5 suspend\n9 key-down r\n");
    // The caller owns the position in the event list and hands the same variable to each call,
    // with frames going upwards. Setting it back to 0 starts the delivery again.
    std::size_t cursor = 0;
    std::vector<std::size_t> counts;
    for (long f = 1; f <= 10; ++f)
        counts.push_back(t.eventsAt(f, cursor).events.size());
    // Index 0 is frame 1, so the 2 at index 1 is the press and release of frame 2, and the ones at
    // indexes 4 and 8 are frames 5 and 9.
    EXPECT_EQ(counts, (std::vector<std::size_t>{0, 2, 0, 0, 1, 0, 0, 0, 1, 0}));

    // Frames skipped by the caller are passed over, not delivered late.
    cursor = 0;
    EXPECT_TRUE(t.eventsAt(3, cursor).events.empty());
    auto at5 = t.eventsAt(5, cursor);
    ASSERT_EQ(at5.events.size(), 1u);
    EXPECT_EQ(at5.events[0].type, Type::Suspend);
}

TEST(Timeline, RecordingReadsBackAsTheSameSession) {
    app::TimelineRecorder rec(987654321);
    auto ev = [](Type t, double x, double y, int key = 0) {
        InputEvent e;
        e.type = t, e.x = x, e.y = y, e.key = key;
        return e;
    };
    // A third has no finite binary or decimal form, so it survives the trip through text only if
    // enough digits are written.
    const double third = 1000.0 / 3.0;
    rec.endFrame(1); // a frame with no input writes nothing
    // Added events carry no frame of their own; the endFrame(4) below gives both of them frame 4.
    rec.add(ev(Type::TouchDown, third, 0.1));
    rec.add(ev(Type::TouchMove, 1e-7, 599.99999999999989));
    rec.endFrame(4);
    engine::FrameInput in;
    in.events = {ev(Type::TouchUp, third, 0.1), ev(Type::KeyDown, 0, 0, 'Q'), ev(Type::Suspend, 0, 0)};
    // Goes to frame 4 again, after endFrame(4) has closed it. The text stays readable because the
    // parser takes equal frames, and the order of the calls is kept.
    rec.record(4, in);
    rec.record(30, {{ev(Type::KeyUp, 0, 0, engine::keys::Enter)}});

    EXPECT_EQ(rec.text().substr(0, rec.text().find('\n')), "# seed 987654321");
    const Timeline t = parseOk(rec.text());
    ASSERT_EQ(t.seed, 987654321u);
    // Two events added one by one, three from the first record call and one from the second.
    ASSERT_EQ(t.events.size(), 6u);
    const long frames[] = {4, 4, 4, 4, 4, 30};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(t.events[i].frame, frames[i]);
    // EXPECT_EQ and not EXPECT_DOUBLE_EQ, which would let a difference in the last few bits pass.
    EXPECT_EQ(t.events[0].event.x, third); // exactly, not to a few digits
    EXPECT_EQ(t.events[0].event.y, 0.1);
    EXPECT_EQ(t.events[1].event.x, 1e-7);
    EXPECT_EQ(t.events[1].event.y, 599.99999999999989);
    // The parser refuses a capital letter as a key name, so this also checks that the recorder
    // writes the key in a form that reads back as the same code.
    EXPECT_EQ(t.events[3].event.key, 'Q');
    EXPECT_EQ(t.events[4].event.type, Type::Suspend);
    EXPECT_EQ(t.events[5].event.key, engine::keys::Enter);
}
