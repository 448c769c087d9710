#pragma once
// Input as data: the events of one frame, in the order they happened. The desktop loop fills it
// from SDL; the headless runner from a timeline file; tests by hand.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Key codes the game uses. The back key (Android back; Escape or Backspace on a desktop) is code 8.
namespace keys {
constexpr int Back = 8;
constexpr int Enter = 13;
constexpr int Pause = 19; // the Pause key; a pad's Start
constexpr int Space = 32;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int R = 'R';
constexpr int X = 'X';
constexpr int Sink = 256; // a pad's sink hold (no key on a keyboard gives it)
} // namespace keys

// "down", "back", "x", "r", ... ↔ key codes; −1 for an unknown name.
int keyFromName(std::string_view name);
std::string keyName(int key);

struct InputEvent {
    enum class Type { TouchDown, TouchUp, TouchMove, KeyDown, KeyUp, Suspend };
    Type type = Type::TouchDown;
    double x = 0, y = 0; // room pixels, for touches
    int key = 0;
};

struct FrameInput {
    std::vector<InputEvent> events;
};

} // namespace engine
