#include "engine/sdl/image_library.hpp"

#include <mutex>

#include "engine/sdl/run_time_library.hpp"

namespace engine::sdl {

#if OVRA_IMAGE_LINKED

const ImageLibrary* ImageLibrary::get() {
    static const ImageLibrary library{&::IMG_Load_RW, &::IMG_SavePNG, &::IMG_SavePNG_RW};
    return &library;
}

#else

namespace {

// The library's names on the platforms SDL2 runs on, most likely first.
constexpr const char* kNames[] = {"libSDL2_image-2.0.so.0", "libSDL2_image.so", "libSDL2_image-2.0.0.dylib",
                                  "SDL2_image.dll"};

bool openLibrary(ImageLibrary& m) {
    void* lib = openRunTimeLibrary(kNames);
    if (!lib) return false;
    return resolveFunction(lib, "IMG_Load_RW", m.loadRw) && resolveFunction(lib, "IMG_SavePNG", m.savePng) &&
           resolveFunction(lib, "IMG_SavePNG_RW", m.savePngRw);
}

} // namespace

const ImageLibrary* ImageLibrary::get() {
    static ImageLibrary library;
    static bool ok = false;
    static std::once_flag once;
    std::call_once(once, [] { ok = openLibrary(library); });
    return ok ? &library : nullptr;
}

#endif

} // namespace engine::sdl
