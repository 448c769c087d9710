#pragma once
// The atlas pages as renderer textures, filtered linearly. Before upload, the colour of each
// clear pixel next to ink is set to that of its inked neighbours: filtering mixes a sprite's
// edge with the clear pixels around it, and without this the edge would fade through black.
#include <SDL.h>
#include <string>
#include <vector>

#include "engine/sprite.hpp"

namespace engine::sdl {

struct PageTexture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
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

// Spreads the colour of inked pixels into the fully clear pixels around them, `passes` pixels
// deep; alpha is left as it is. The surface must be 32-bit RGBA (SDL_PIXELFORMAT_RGBA32).
void bleedEdges(SDL_Surface* s, int passes);

} // namespace engine::sdl
