// The pointer during a run: gone after a second without the mouse, back as it moves; always
// shown on the menus.
#include <gtest/gtest.h>

#include "app/cursor_hider.hpp"

namespace {
engine::FrameInput moved() {
    engine::FrameInput in;
    engine::InputEvent e;
    e.type = engine::InputEvent::Type::TouchMove;
    in.events.push_back(e);
    return in;
}
} // namespace

TEST(CursorHider, HidesInARunAfterASecondStillAndShowsOnTheMenus) {
    app::CursorHider h;
    const engine::FrameInput none;
    constexpr std::uint64_t s = 1000;
    EXPECT_TRUE(h.update(none, 0, false, 0, s));
    EXPECT_TRUE(h.update(none, 0, false, 5000, s)) << "the menus always show it";
    EXPECT_TRUE(h.update(none, 0, true, 5500, s)) << "a run's first second counts from its start";
    EXPECT_FALSE(h.update(none, 0, true, 6000, s));
    EXPECT_TRUE(h.update(moved(), 0, true, 6100, s)) << "moving brings it back";
    EXPECT_FALSE(h.update(moved(), 1, true, 7200, s)) << "only events from `from` on count";
    EXPECT_TRUE(h.update(none, 0, false, 7300, s)) << "back on the menus";
}
