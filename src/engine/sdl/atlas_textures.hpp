#pragma once
// The atlas pages as renderer textures, filtered linearly. Where the renderer can blend them so,
// the pages are uploaded with their colours premultiplied by alpha: filtering then mixes a
// sprite's edge with the clear pixels around it correctly, where plain alpha would darken the
// edge toward the clear pixels' black. (SDL's software renderer cannot; it samples the nearest
// pixel, so the question does not arise there.)
#include <SDL.h>
#include <string>
#include <vector>

#include "engine/sprite.hpp"

namespace engine::sdl {

struct PageTexture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    bool premultiplied = false; // tints must then be premultiplied too
};

class AtlasTextures {
public:
    explicit AtlasTextures(SDL_Renderer* r) : renderer_(r) {}
    ~AtlasTextures() { release(); }
    AtlasTextures(const AtlasTextures&) = delete;
    AtlasTextures& operator=(const AtlasTextures&) = delete;

    // Loads every page of the atlas. False with the first reason a page failed (the pages that
    // did load stay usable).
    bool load(const SpriteAtlas& atlas, std::string& error);
    // The same from pages decoded elsewhere (e.g. on another thread while the window opened);
    // takes the surfaces (nullptr = that page failed to decode).
    bool upload(std::vector<SDL_Surface*> pages, std::string& error);
    void release();
    const PageTexture* page(int i) const {
        return i >= 0 && i < static_cast<int>(pages_.size()) && pages_[static_cast<std::size_t>(i)].texture
                   ? &pages_[static_cast<std::size_t>(i)]
                   : nullptr;
    }

private:
    SDL_Renderer* renderer_;
    std::vector<PageTexture> pages_;
};

// Decodes an atlas page into 32-bit RGBA (SDL_PIXELFORMAT_RGBA32); nullptr with SDL's error.
SDL_Surface* decodePage(const std::filesystem::path& file);
// The blend mode of premultiplied colours: source plus destination times one minus source alpha.
SDL_BlendMode premultipliedBlend();

} // namespace engine::sdl
