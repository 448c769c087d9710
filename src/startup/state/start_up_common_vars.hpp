#pragma once
// The start-up group's widely read part: the language and the sound and effects switches and the
// fonts, read by about a third of all files. Kept apart from the rest of the start-up group
// (start_up_vars.hpp) so a field added there does not rebuild every file that plays a sound or
// draws a text. A file that reads only these includes this header and reaches them through
// startUpCommonVars (startup/state/groups.hpp). They are dumped among the start-up group's
// fields: a field added here is also listed in GlobalState::startUpFields.
#include "engine/font.hpp"
#include "startup/state/groups.hpp"

namespace game {

struct StartUpCommonVars {
    int English = 0;                             // language id of English
    int Chinese = 1;                             // language id of Chinese
    int lang = 0;                                // the language passed to every text lookup (English)
    const engine::Font* fontScore = nullptr;     // score-digit sprite font
    const engine::Font* fontGame = nullptr;      // large game sprite font
    const engine::Font* fontGameSmall = nullptr; // small game sprite font
    double musicVolume = 0.5;
    int soundOn = 1;
    int soundEffectsOn = 1;
    int offEffects = 0; // visual effects off
};

} // namespace game
