// A windowed session's input, recorded frame by frame as the desktop loop does it, replays in a
// headless world to the same touches and keys at the same frames.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sstream>
#include <vector>

#include "app/timeline.hpp"
#include "engine/sdl/sdl_input.hpp"
#include "engine/world.hpp"

namespace {

SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION)
        e.motion.x = x, e.motion.y = y;
    else
        e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    return e;
}

struct Seen {
    bool held;
    double x, y;
    bool down;
    bool operator==(const Seen&) const = default;
};

Seen look(const engine::World& w) {
    return {w.touchHeld(), w.touchX(), w.touchY(), w.keyHeld(engine::keys::Down)};
}

TEST(DesktopRecording, ASessionReplaysFrameForFrame) {
    // What arrives between logic steps: several steps get nothing, one gets a whole tap.
    const std::vector<std::vector<SDL_Event>> betweenSteps = {
        {},
        {mouse(SDL_MOUSEBUTTONDOWN, 300, 400)},
        {mouse(SDL_MOUSEMOTION, 310, 420), mouse(SDL_MOUSEMOTION, 333, 444)},
        {},
        {mouse(SDL_MOUSEBUTTONUP, 333, 444), key(SDL_KEYDOWN, SDLK_DOWN)},
        {mouse(SDL_MOUSEBUTTONDOWN, 70, 10),
         mouse(SDL_MOUSEBUTTONUP, 72, 12)}, // press and release in one step
        {key(SDL_KEYUP, SDLK_DOWN), key(SDL_KEYDOWN, SDLK_ESCAPE)},
        {},
    };
    const auto box = engine::sdl::Letterbox::fit(600, 600, 480, 600); // 60-pixel bars
    engine::sdl::InputTranslator input;
    app::TimelineRecorder recorder(1234);
    engine::RoomDef room;
    room.name = "rm_test";

    engine::World live;
    live.start(room);
    std::vector<Seen> liveSeen;
    for (const auto& events : betweenSteps) {
        engine::FrameInput in;
        for (const auto& e : events)
            input.handle(e, box, 600, 600, in);
        recorder.record(static_cast<long>(live.frameNumber() + 1), in); // as the desktop loop does
        live.runFrame(in);
        liveSeen.push_back(look(live));
    }

    std::istringstream text(recorder.text());
    app::Timeline timeline;
    app::TimelineError error;
    ASSERT_TRUE(app::parseTimeline(text, timeline, error)) << error.line << ": " << error.message;
    ASSERT_TRUE(timeline.seed.has_value());
    EXPECT_EQ(*timeline.seed, 1234u);

    engine::World replay;
    replay.start(room);
    std::size_t cursor = 0;
    for (std::size_t i = 0; i < betweenSteps.size(); ++i) {
        replay.runFrame(timeline.eventsAt(static_cast<long>(replay.frameNumber() + 1), cursor));
        EXPECT_EQ(look(replay), liveSeen[i]) << "frame " << i + 1;
    }
    EXPECT_EQ(cursor, timeline.events.size()); // every recorded event was delivered
    EXPECT_NE(recorder.text().find("6 touch-down 10 10"), std::string::npos) << recorder.text();
    EXPECT_NE(recorder.text().find("6 touch-up 12 12"), std::string::npos) << recorder.text();
}

} // namespace
