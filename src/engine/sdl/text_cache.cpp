#include "engine/sdl/text_cache.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <charconv>
#include <cmath>

#include "engine/font.hpp"
#include "engine/sdl/ttf_fonts.hpp"

namespace engine::sdl {

TextCache::TextCache(SDL_Renderer* renderer, TtfFonts& fonts, std::size_t capacity)
    : renderer_(renderer), fonts_(fonts), capacity_(capacity) {
    SDL_RendererInfo info{};
    pageOrder_ = SDL_GetRendererInfo(renderer, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE);
}

TextCache::~TextCache() {
    clear();
}

// The key is built in a buffer kept from call to call: a frame looks up every line it draws, and
// nearly all of them are found.
const TextTexture& TextCache::line(const Font& font, double pixelSize, std::string_view text) {
    std::string& key = key_;
    key.assign(font.family());
    key += font.bold() ? "|b|" : "|r|";
    // The size in quarter pixels, written by hand: a formatted print is the dearest part of a
    // look-up in a page.
    char size[24];
    char* end = std::to_chars(size, size + sizeof size - 1, std::lround(pixelSize * 4)).ptr;
    *end++ = '|';
    key.append(size, end);
    const std::size_t textAt = key.size();
    key += text;
    if (auto it = index_.find(key); it != index_.end()) {
        entries_.splice(entries_.begin(), entries_, it->second);
        it->second->drawn = frame_;
        return it->second->tex;
    }
    TextTexture tex;
    if (TTF_Font* face = fonts_.face(font, pixelSize)) {
        if (SDL_Surface* s =
                TTF_RenderUTF8_Blended(face, key.c_str() + textAt, SDL_Color{255, 255, 255, 255})) {
            // In the atlas pages' byte order on a GPU renderer: in a page's WebGL, a texture of
            // the other order is drawn by a shader program of its own, switched to and back
            // around every text. The same texels either way; SDL's software renderer (the
            // screenshots) keeps the font library's order.
            SDL_Surface* ordered =
                pageOrder_ ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
            tex.texture = SDL_CreateTextureFromSurface(renderer_, ordered ? ordered : s);
            if (ordered) SDL_FreeSurface(ordered);
            tex.w = s->w;
            tex.h = s->h;
            SDL_FreeSurface(s);
            if (tex.texture) {
                SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(tex.texture, SDL_ScaleModeLinear);
            }
        }
    }
    entries_.push_front(Entry{key, tex, frame_});
    index_.emplace(std::move(key), entries_.begin());
    return entries_.front().tex;
}

void TextCache::trim() {
    while (!entries_.empty() &&
           (entries_.size() > capacity_ || frame_ - entries_.back().drawn >= kIdleFrames)) {
        Entry& e = entries_.back();
        if (e.tex.texture) SDL_DestroyTexture(e.tex.texture);
        index_.erase(e.key);
        entries_.pop_back();
    }
    ++frame_;
}

void TextCache::clear() {
    for (auto& e : entries_)
        if (e.tex.texture) SDL_DestroyTexture(e.tex.texture);
    entries_.clear();
    index_.clear();
}

} // namespace engine::sdl
