// A pad's buttons as the game's keys: what each button gives, the one sink hold shared by every
// sink button, and a pad going away letting everything go before the suspension.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/pad.hpp"

using engine::FrameInput;
using engine::PadButton;
using Type = engine::InputEvent::Type;

namespace {

// "+enter" for a key press, "-enter" for a release, "suspend".
std::vector<std::string> said(const FrameInput& in) {
    // Keeps the order of the events, so the tests check the sequence as well as the set of keys.
    std::vector<std::string> out;
    for (const auto& e : in.events) {
        // Handled first because a suspension is no key event; any other event that is not KeyDown
        // is shown as a release.
        if (e.type == Type::Suspend)
            out.push_back("suspend");
        else
            out.push_back((e.type == Type::KeyDown ? "+" : "-") + engine::keyName(e.key));
    }
    return out;
}

} // namespace

TEST(PadMapper, EachButtonGivesItsKeys) {
    struct Row {
        PadButton button;
        std::vector<std::string> press, release;
    };
    // Where a button gives two keys, they are released in the reverse order: A presses sink then
    // enter, and lets go of enter then sink. LeftShoulder stands for a button that is mapped to
    // nothing.
    const Row rows[] = {
        {PadButton::A, {"+sink", "+enter"}, {"-enter", "-sink"}},
        {PadButton::B, {"+sink", "+back"}, {"-back", "-sink"}},
        {PadButton::X, {"+sink"}, {"-sink"}},
        {PadButton::Y, {"+sink"}, {"-sink"}},
        {PadButton::LeftTrigger, {"+sink"}, {"-sink"}},
        {PadButton::RightTrigger, {"+sink"}, {"-sink"}},
        {PadButton::Start, {"+pause"}, {"-pause"}},
        {PadButton::DpadUp, {"+up"}, {"-up"}},
        {PadButton::DpadDown, {"+down"}, {"-down"}},
        {PadButton::DpadLeft, {"+left"}, {"-left"}},
        {PadButton::DpadRight, {"+right"}, {"-right"}},
        {PadButton::LeftShoulder, {}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(engine::padButtonName(r.button));
        // A new mapper for each row, so a button held in one row cannot affect the next.
        engine::PadMapper m;
        FrameInput down, again, up;
        m.press(r.button, down);
        // The repeated press goes into its own FrameInput, which must stay empty.
        m.press(r.button, again);
        m.release(r.button, up);
        EXPECT_EQ(said(down), r.press);
        EXPECT_TRUE(again.events.empty()) << "a button already down gives nothing";
        EXPECT_EQ(said(up), r.release);
    }
}

// The hold starts with the first sink button and ends with the last. X down, RightTrigger down, X
// up gives a single "+sink", because the trigger still holds it.
TEST(PadMapper, TheSinkHoldLastsWhileAnySinkButtonIsDown) {
    engine::PadMapper m;
    FrameInput in;
    m.press(PadButton::X, in);
    m.press(PadButton::RightTrigger, in);
    m.release(PadButton::X, in);
    EXPECT_EQ(said(in), (std::vector<std::string>{"+sink"}));
    m.release(PadButton::RightTrigger, in);
    // The same FrameInput collects the whole test, so this list repeats the earlier press.
    EXPECT_EQ(said(in), (std::vector<std::string>{"+sink", "-sink"}));
}

TEST(PadMapper, ARemovedPadLetsEverythingGoThenSuspends) {
    engine::PadMapper m;
    FrameInput in, gone;
    m.press(PadButton::Y, in);
    m.press(PadButton::DpadLeft, in);
    // Two buttons are still down. Their keys must be released before the suspend event, or they
    // would stay held with no pad left to release them.
    m.removed(gone);
    EXPECT_EQ(said(gone), (std::vector<std::string>{"-sink", "-left", "suspend"}));
    FrameInput after;
    // Y was never released by hand. Its press counts again only because removal cleared the record
    // of held buttons; otherwise it would be ignored as already down.
    m.press(PadButton::Y, after);
    EXPECT_EQ(said(after), (std::vector<std::string>{"+sink"})) << "a new pad starts afresh";
}

TEST(PadButtons, NamesReadBack) {
    for (const char* n : {"a", "b", "x", "y", "start", "select", "dpad-up", "dpad-down", "dpad-left",
                          "dpad-right", "left-shoulder", "right-shoulder", "left-trigger", "right-trigger"}) {
        // padButtonFromName reports success by its return value and puts the button into b.
        PadButton b{};
        ASSERT_TRUE(engine::padButtonFromName(n, b)) << n;
        EXPECT_EQ(engine::padButtonName(b), n);
    }
    PadButton b{};
    EXPECT_FALSE(engine::padButtonFromName("z", b));
}
