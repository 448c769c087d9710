/*
 * Draws one display list in memory and writes it as a PNG. The surface holds the pixels, so it is
 * made first and freed last, with the SDL renderer and everything built on it living in between.
 */
#include "engine/sdl/screenshot.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/sdl/renderer.hpp"
#include "engine/sdl/ttf_fonts.hpp"

namespace engine::sdl {

// SDL's software renderer draws onto a plain surface: no video subsystem, no display.
bool saveScreenshot(const DisplayList& list, const SpriteAtlas& atlas, int roomW, int roomH, int scale,
                    const std::filesystem::path& png, std::string& error) {
    if (scale < 1 || roomW < 1 || roomH < 1) {
        error = "bad screenshot size";
        return false;
    }
    // A room of 480 × 600 at scale 2 gives a surface of 960 × 1200.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, roomW * scale, roomH * scale, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    bool ok = false;
    if (SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface)) {
        {
            TtfFonts fonts;
            Renderer renderer(r, fonts);
            std::string atlasError;
            // A missing page is only logged: the picture is still drawn and saved.
            if (!renderer.loadAtlas(atlas, atlasError))
                SDL_Log("ovra-balloon: screenshot: %s", atlasError.c_str());
            renderer.render(list, surface->w, surface->h, roomW, roomH);
            // SDL may queue draw calls; presenting carries them out, so the surface is complete
            // before it is saved.
            SDL_RenderPresent(r);
        } // textures go before their renderer
        SDL_DestroyRenderer(r);
        ok = IMG_SavePNG(surface, png.c_str()) == 0;
        if (!ok) error = "cannot write " + png.string() + ": " + IMG_GetError();
    } else {
        error = SDL_GetError();
    }
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace engine::sdl
