#include "engine/sdl/atlas_textures.hpp"

#include <SDL_image.h>
#include <algorithm>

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

PageDecodes decodeSharedPages(const SpriteAtlas& atlas) {
    PageDecodes out(atlas.pages().size());
    for (std::size_t i = 0; i < out.size(); ++i)
        if (!atlas.onDemand(static_cast<int>(i)))
            out[i] = std::async(std::launch::async, [file = atlas.pages()[i]] { return decodePage(file); });
    return out;
}

void AtlasTextures::attach(const SpriteAtlas& atlas, PageDecodes decoding) {
    release();
    pages_.resize(atlas.pages().size());
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        pages_[i].file = atlas.pages()[i];
        pages_[i].onDemand = atlas.onDemand(static_cast<int>(i));
        if (i < decoding.size()) pages_[i].decoding = std::move(decoding[i]);
    }
}

bool AtlasTextures::upload(std::vector<SDL_Surface*> pages, std::string& error) {
    release();
    bool ok = true;
    for (SDL_Surface* s : pages) {
        pages_.emplace_back();
        if (!make(pages_.back(), s) && ok) {
            ok = false;
            error = std::string("cannot upload an atlas page: ") + SDL_GetError();
        }
    }
    return ok;
}

void AtlasTextures::release() {
    for (auto& p : pages_) {
        if (p.tex.texture) SDL_DestroyTexture(p.tex.texture);
        if (p.decoding.valid()) SDL_FreeSurface(p.decoding.get()); // waits for the thread
    }
    pages_.clear();
}

bool AtlasTextures::premultiply() {
    if (premultiply_ < 0) premultiply_ = canBlendPremultiplied(renderer_) ? 1 : 0;
    return premultiply_ == 1;
}

// The decoded pixels are let go as soon as they are a texture: held twice, a page would cost
// twice its memory for as long as the game runs.
bool AtlasTextures::make(Page& p, SDL_Surface* s) {
    p.tex = {};
    if (s) {
        const bool pre = premultiply();
        if (pre)
            SDL_PremultiplyAlpha(s->w, s->h, s->format->format, s->pixels, s->pitch, s->format->format,
                                 s->pixels, s->pitch);
        p.tex.texture = textureOf(renderer_, s);
        p.tex.w = s->w;
        p.tex.h = s->h;
        p.tex.premultiplied = pre;
        SDL_FreeSurface(s);
    }
    if (!p.tex.texture) {
        p.failed = true;
        return false;
    }
    SDL_SetTextureBlendMode(p.tex.texture, p.tex.premultiplied ? premultipliedBlend() : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(p.tex.texture, SDL_ScaleModeLinear);
    return true;
}

const PageTexture* AtlasTextures::page(int i) {
    if (i < 0 || i >= static_cast<int>(pages_.size())) return nullptr;
    Page& p = pages_[static_cast<std::size_t>(i)];
    p.lastDrawn = frame_;
    if (!p.tex.texture && !p.failed) {
        SDL_Surface* s = p.decoding.valid() ? p.decoding.get() : decodePage(p.file);
        if (!make(p, s))
            SDL_Log("ovra-balloon: cannot load the atlas page %s: %s", p.file.c_str(), SDL_GetError());
    }
    return p.tex.texture ? &p.tex : nullptr;
}

void AtlasTextures::endFrame() {
    std::vector<Page*> idle;
    for (auto& p : pages_)
        if (p.onDemand && p.tex.texture && p.lastDrawn != frame_) idle.push_back(&p);
    if (idle.size() > static_cast<std::size_t>(kIdlePagesKept)) {
        std::sort(idle.begin(), idle.end(),
                  [](const Page* a, const Page* b) { return a->lastDrawn > b->lastDrawn; });
        for (std::size_t k = kIdlePagesKept; k < idle.size(); ++k) {
            SDL_DestroyTexture(idle[k]->tex.texture);
            idle[k]->tex = {};
        }
    }
    ++frame_;
}

int AtlasTextures::loadedPages() const {
    return static_cast<int>(
        std::count_if(pages_.begin(), pages_.end(), [](const Page& p) { return p.tex.texture; }));
}

} // namespace engine::sdl
