/*
 * Draws a frame into a memory surface with SDL's software renderer and keeps that surface until
 * the next draw or destruction. draw() sets up surface, fonts and Renderer anew on each call;
 * save() only encodes what the last draw() left, so it can be repeated for several files.
 */
#include "engine/sdl/screenshot_renderer.hpp"

#include "engine/sdl/image_library.hpp"
#include "engine/sdl/renderer.hpp"
#include "engine/sdl/ttf_fonts.hpp"

namespace engine::sdl {

// A null atlas becomes an empty one, so draw() can dereference it unchecked.
ScreenshotRenderer::ScreenshotRenderer(std::shared_ptr<const SpriteAtlas> atlas, int scale)
    : atlas_(atlas ? std::move(atlas) : std::make_shared<const SpriteAtlas>()), scale_(scale) {}

ScreenshotRenderer::~ScreenshotRenderer() {
    if (picture_) SDL_FreeSurface(picture_);
}

bool ScreenshotRenderer::draw(const DisplayList& frame, int roomW, int roomH, double stepFraction,
                              std::string& error) {
    if (picture_) SDL_FreeSurface(picture_);
    // Cleared before the checks, so after a failed draw save() finds no picture and nothing is
    // freed twice.
    picture_ = nullptr;
    if (scale_ < 1 || roomW < 1 || roomH < 1) {
        error = "bad screenshot size";
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, roomW * scale_, roomH * scale_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        error = SDL_GetError();
        SDL_FreeSurface(surface);
        return false;
    }
    {
        TtfFonts fonts;
        Renderer renderer(r, fonts);
        std::string atlasError;
        // A failed atlas load is only logged; the frame is still drawn and counts as a success.
        if (!renderer.loadAtlas(*atlas_, atlasError))
            SDL_Log("ovra-balloon: screenshot: %s", atlasError.c_str());
        renderer.render(frame, surface->w, surface->h, roomW, roomH, stepFraction);
        SDL_RenderPresent(r);
    } // textures go before their renderer
    SDL_DestroyRenderer(r);
    // Ownership passes to the object only now; the failures above free the surface themselves.
    picture_ = surface;
    return true;
}

bool ScreenshotRenderer::save(const std::filesystem::path& png, std::string& error) const {
    if (!picture_) {
        error = "nothing drawn to write to " + png.string();
        return false;
    }
    const ImageLibrary* image = ImageLibrary::get();
    if (image && image->savePng(picture_, png.c_str()) == 0) return true;
    error = "cannot write " + png.string() + ": " + SDL_GetError();
    return false;
}

} // namespace engine::sdl
