#pragma once
// Which file holds a drawn font's face. The default build asks fontconfig, whose font lists are
// read on the backend's tasks while the game starts up; a build without fontconfig
// (OVRA_FONTCONFIG=OFF, e.g. where the fonts ship with the game) looks in one fixed folder
// (OVRA_FONT_DIR) instead.
#include <memory>
#include <string>

#include "engine/tasks.hpp"

namespace engine::sdl {

class FontFinder {
public:
    virtual ~FontFinder() = default;
    // The file of `family` in regular or bold; "" when there is none. The first call may wait for
    // set-up started by make().
    virtual std::string find(const std::string& family, bool bold) = 0;
    // Lets go of what finding needs (fontconfig's lists and the caches it maps) once the faces
    // wanted are found; a later find sets it up again, at once.
    virtual void rest() {}

    // The finder this build uses; its slow set-up, if any, runs on `tasks`.
    static std::unique_ptr<FontFinder> make(Tasks& tasks);
};

} // namespace engine::sdl
