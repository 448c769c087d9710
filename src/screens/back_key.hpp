#pragma once
// The back key where a phone's back key has a meaning of its own (leaving the game from the
// title, back to the title after a crash): on Android it is that key; a desktop's Escape and
// Backspace do the same there. Other platforms have no such key.
#include "engine/services.hpp"

namespace game {

inline bool phoneBackKeyWorks(engine::Platform p) {
    return p == engine::Platform::Android || p == engine::Platform::Desktop;
}

} // namespace game
