#include "engine/sdl/atlas_textures.hpp"

#include <SDL_image.h>

namespace engine::sdl {

SDL_BlendMode premultipliedBlend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

namespace {
bool canBlendPremultiplied(SDL_Renderer* r) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!t) return false;
    const bool ok = SDL_SetTextureBlendMode(t, premultipliedBlend()) == 0;
    SDL_DestroyTexture(t);
    return ok;
}

// Uploads in the surface's own format where the renderer takes it, saving a conversion.
SDL_Texture* textureOf(SDL_Renderer* r, SDL_Surface* s) {
    if (SDL_Texture* t = SDL_CreateTexture(r, s->format->format, SDL_TEXTUREACCESS_STATIC, s->w, s->h)) {
        if (SDL_UpdateTexture(t, nullptr, s->pixels, s->pitch) == 0) return t;
        SDL_DestroyTexture(t);
    }
    return SDL_CreateTextureFromSurface(r, s);
}
} // namespace

SDL_Surface* decodePage(const std::filesystem::path& file) {
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw || raw->format->format == SDL_PIXELFORMAT_RGBA32) return raw;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return s;
}

bool AtlasTextures::load(const SpriteAtlas& atlas, std::string& error) {
    std::vector<SDL_Surface*> pages;
    std::string first;
    for (const auto& path : atlas.pages()) {
        pages.push_back(decodePage(path));
        if (!pages.back() && first.empty()) first = "cannot load " + path.string() + ": " + SDL_GetError();
    }
    const bool ok = upload(std::move(pages), error);
    if (!first.empty()) error = first;
    return ok && first.empty();
}

bool AtlasTextures::upload(std::vector<SDL_Surface*> pages, std::string& error) {
    release();
    const bool premultiply = canBlendPremultiplied(renderer_);
    bool ok = true;
    for (SDL_Surface* s : pages) {
        PageTexture page;
        if (s) {
            if (premultiply)
                SDL_PremultiplyAlpha(s->w, s->h, s->format->format, s->pixels, s->pitch, s->format->format,
                                     s->pixels, s->pitch);
            page.texture = textureOf(renderer_, s);
            page.w = s->w;
            page.h = s->h;
            SDL_FreeSurface(s);
        }
        if (page.texture) {
            page.premultiplied = premultiply;
            SDL_SetTextureBlendMode(page.texture, premultiply ? premultipliedBlend() : SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(page.texture, SDL_ScaleModeLinear);
        } else if (ok) {
            ok = false;
            error = std::string("cannot upload an atlas page: ") + SDL_GetError();
        }
        pages_.push_back(page);
    }
    return ok;
}

void AtlasTextures::release() {
    for (auto& p : pages_)
        if (p.texture) SDL_DestroyTexture(p.texture);
    pages_.clear();
}

} // namespace engine::sdl
