// SDL's events in the game's terms: the touch in room pixels through the letterbox, the keys
// the game knows by their codes, the focus loss as a suspend, window matters apart.
#include <gtest/gtest.h>

#include <SDL.h>
#include <vector>

#include "engine/sdl/sdl_input.hpp"

using engine::FrameInput;
using engine::InputEvent;
using engine::sdl::InputTranslator;
using engine::sdl::Letterbox;
using engine::sdl::WindowAction;
using Type = engine::InputEvent::Type;

namespace {

SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y;
    } else {
        e.button.x = x, e.button.y = y, e.button.button = button;
    }
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode k, Uint16 mod = 0, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float fx, float fy) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = fx, e.tfinger.y = fy;
    return e;
}

// A window twice the room's size with 100-point bars left and right.
struct Window {
    Letterbox box = Letterbox::fit(1160, 1200, 480, 600);
    InputTranslator input;
    FrameInput out;
    WindowAction send(const SDL_Event& e) { return input.handle(e, box, 1160, 1200, out); }
};

TEST(SdlInput, MouseIsTheTouchInWholeRoomPixels) {
    Window w;
    ASSERT_DOUBLE_EQ(w.box.scale, 2);
    w.send(mouse(SDL_MOUSEBUTTONDOWN, 100 + 481, 601));
    w.send(mouse(SDL_MOUSEMOTION, 100 + 500, 700));
    w.send(mouse(SDL_MOUSEMOTION, 100 + 520, 720)); // moves in a row collapse into the last
    w.send(mouse(SDL_MOUSEBUTTONUP, 100 + 520, 720));
    ASSERT_EQ(w.out.events.size(), 3u);
    EXPECT_EQ(w.out.events[0].type, Type::TouchDown);
    EXPECT_EQ(w.out.events[0].x, 240);
    EXPECT_EQ(w.out.events[0].y, 300);
    EXPECT_EQ(w.out.events[1].type, Type::TouchMove);
    EXPECT_EQ(w.out.events[1].x, 260);
    EXPECT_EQ(w.out.events[2].type, Type::TouchUp);
    EXPECT_EQ(w.out.events[2].y, 360);
}

TEST(SdlInput, APressOnABarIsATouchOutsideTheRoom) {
    Window w;
    w.send(mouse(SDL_MOUSEBUTTONDOWN, 50, 600)); // on the left bar
    w.send(mouse(SDL_MOUSEBUTTONUP, 1150, -40)); // dragged over the right bar and off the window
    ASSERT_EQ(w.out.events.size(), 2u);
    EXPECT_EQ(w.out.events[0].type, Type::TouchDown);
    EXPECT_EQ(w.out.events[0].x, -25); // the game clamps it onto the room's edge
    EXPECT_EQ(w.out.events[0].y, 300);
    EXPECT_EQ(w.out.events[1].type, Type::TouchUp);
    EXPECT_EQ(w.out.events[1].x, 525);
    EXPECT_EQ(w.out.events[1].y, -20);
    EXPECT_FALSE(w.input.touchHeld());
}

// The release of a hold that the window never saw (the focus went, or the button came up
// outside the window) is given off the room, so the next click is a click of its own.
TEST(SdlInput, AReleaseMissedWhileAwayIsTakenAsARelease) {
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    {
        Window w;
        w.send(mouse(SDL_MOUSEBUTTONDOWN, 500, 500));
        w.send(key(SDL_KEYDOWN, SDLK_DOWN));
        w.send(focus);
        w.send(mouse(SDL_MOUSEBUTTONUP, 500, 500)); // a late release of the old hold: nothing
        w.send(key(SDL_KEYUP, SDLK_DOWN));
        w.send(mouse(SDL_MOUSEBUTTONDOWN, 600, 600)); // clicking back in
        w.send(mouse(SDL_MOUSEBUTTONUP, 600, 600));
        const std::vector<Type> want = {Type::TouchDown, Type::KeyDown,   Type::TouchUp, Type::KeyUp,
                                        Type::Suspend,   Type::TouchDown, Type::TouchUp};
        ASSERT_EQ(w.out.events.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i)
            EXPECT_EQ(w.out.events[i].type, want[i]) << i;
        EXPECT_LT(w.out.events[2].x, 0); // the release while away lies over nothing
        EXPECT_EQ(w.out.events[3].key, engine::keys::Down);
        EXPECT_EQ(w.out.events[5].x, 250);
    }
    {
        Window w;
        w.send(mouse(SDL_MOUSEBUTTONDOWN, 500, 500));
        w.send(mouse(SDL_MOUSEBUTTONDOWN, 600, 600)); // its release came outside the window
        ASSERT_EQ(w.out.events.size(), 3u);
        EXPECT_EQ(w.out.events[1].type, Type::TouchUp);
        EXPECT_LT(w.out.events[1].y, 0);
        EXPECT_EQ(w.out.events[2].type, Type::TouchDown);
        EXPECT_TRUE(w.input.touchHeld());
    }
}

TEST(SdlInput, OnlyTheLeftButtonTouches) {
    Window w;
    w.send(mouse(SDL_MOUSEBUTTONDOWN, 500, 500, SDL_BUTTON_RIGHT));
    w.send(mouse(SDL_MOUSEBUTTONUP, 500, 500, SDL_BUTTON_RIGHT));
    EXPECT_TRUE(w.out.events.empty());
}

TEST(SdlInput, KeysBecomeTheGamesCodes) {
    const std::pair<SDL_Keycode, int> table[] = {
        {SDLK_DOWN, 40}, {SDLK_ESCAPE, 8}, {SDLK_BACKSPACE, 8}, {SDLK_x, 'X'},     {SDLK_r, 'R'},
        {SDLK_a, 'A'},   {SDLK_z, 'Z'},    {SDLK_7, '7'},       {SDLK_RETURN, 13}, {SDLK_F1, -1},
    };
    for (auto [k, code] : table)
        EXPECT_EQ(engine::sdl::gameKey(k), code) << SDL_GetKeyName(k);
}

TEST(SdlInput, HeldKeysRepeatNothingAndReleasesMatchPresses) {
    Window w;
    w.send(key(SDL_KEYDOWN, SDLK_DOWN));
    w.send(key(SDL_KEYDOWN, SDLK_DOWN, 0, 1)); // the system's key repeat
    w.send(key(SDL_KEYUP, SDLK_DOWN));
    w.send(key(SDL_KEYUP, SDLK_x)); // never pressed here (e.g. pressed before the focus came)
    ASSERT_EQ(w.out.events.size(), 2u);
    EXPECT_EQ(w.out.events[0].type, Type::KeyDown);
    EXPECT_EQ(w.out.events[0].key, engine::keys::Down);
    EXPECT_EQ(w.out.events[1].type, Type::KeyUp);
}

TEST(SdlInput, FullscreenKeysAndClosingAreTheWindowsBusiness) {
    Window w;
    EXPECT_EQ(w.send(key(SDL_KEYDOWN, SDLK_F11)), WindowAction::ToggleFullscreen);
    EXPECT_EQ(w.send(key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT)), WindowAction::ToggleFullscreen);
    EXPECT_EQ(w.send(key(SDL_KEYUP, SDLK_RETURN)), WindowAction::None);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(w.send(quit), WindowAction::Quit);
    EXPECT_TRUE(w.out.events.empty()); // no Enter reached the game
}

TEST(SdlInput, LosingTheFocusSuspendsTheGame) {
    Window w;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    w.send(e);
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    w.send(e);
    ASSERT_EQ(w.out.events.size(), 1u);
    EXPECT_EQ(w.out.events[0].type, Type::Suspend);
}

TEST(SdlInput, TheFirstFingerIsTheTouchAndOthersAreIgnored) {
    Window w;
    w.send(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    w.send(finger(SDL_FINGERDOWN, 8, 0.3f, 0.3f)); // a second finger
    w.send(finger(SDL_FINGERUP, 8, 0.3f, 0.3f));
    w.send(finger(SDL_FINGERMOTION, 7, 0.5f, 0.75f));
    w.send(finger(SDL_FINGERUP, 7, 0.5f, 0.75f));
    ASSERT_EQ(w.out.events.size(), 3u);
    EXPECT_EQ(w.out.events[0].type, Type::TouchDown);
    EXPECT_EQ(w.out.events[0].x, 240);
    EXPECT_EQ(w.out.events[0].y, 300);
    EXPECT_EQ(w.out.events[1].type, Type::TouchMove);
    EXPECT_EQ(w.out.events[1].y, 450);
    EXPECT_EQ(w.out.events[2].type, Type::TouchUp);
}

} // namespace
