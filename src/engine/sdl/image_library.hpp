#pragma once
// SDL2_image's functions as the game uses them: screenshots written as PNG, and atlas pages in a
// format other than the game's own. By default the library is opened the first time one of them
// is needed instead of when the game starts: it brings the readers of half a dozen picture formats
// along (TIFF and its codecs, JPEG, WebP), half a megabyte resident for pictures the game never
// reads. A build where opening libraries at run time is not possible (the browser's) links the
// library instead (OVRA_IMAGE_AT_RUN_TIME=OFF); the table is then its functions.
#include <SDL_image.h>

namespace engine::sdl {

struct ImageLibrary {
    decltype(&::IMG_Load_RW) loadRw;
    decltype(&::IMG_SavePNG) savePng;
    decltype(&::IMG_SavePNG_RW) savePngRw;

    // The library, opened the first time it is asked for (from any thread); nullptr, with SDL's
    // error set, when it is not installed or lacks a function. A linked build always has it.
    static const ImageLibrary* get();
};

} // namespace engine::sdl
