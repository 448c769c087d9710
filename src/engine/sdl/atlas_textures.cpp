#include "engine/sdl/atlas_textures.hpp"

#include <SDL_image.h>
#include <cstdint>
#include <cstring>

namespace engine::sdl {

bool AtlasTextures::load(const SpriteAtlas& atlas, std::string& error) {
    release();
    bool ok = true;
    for (const auto& path : atlas.pages()) {
        PageTexture page;
        SDL_Surface* raw = IMG_Load(path.c_str());
        SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (raw) SDL_FreeSurface(raw);
        if (s) {
            bleedEdges(s, 2);
            page.texture = SDL_CreateTextureFromSurface(renderer_, s);
            page.w = s->w;
            page.h = s->h;
            SDL_FreeSurface(s);
        }
        if (page.texture) {
            SDL_SetTextureBlendMode(page.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(page.texture, SDL_ScaleModeLinear);
        } else if (ok) {
            ok = false;
            error = "cannot load " + path.string() + ": " + SDL_GetError();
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

void bleedEdges(SDL_Surface* s, int passes) {
    if (!s || s->format->format != SDL_PIXELFORMAT_RGBA32) return;
    const int w = s->w, h = s->h;
    auto* px = static_cast<std::uint8_t*>(s->pixels);
    const int pitch = s->pitch;
    // Pixels whose colour is known: inked ones, then each pass's newly coloured ones.
    std::vector<std::uint8_t> known(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) known[static_cast<std::size_t>(y) * w + x] = px[y * pitch + x * 4 + 3] > 0;
    std::vector<std::size_t> fill;
    std::vector<std::uint8_t> rgb;
    for (int pass = 0; pass < passes; ++pass) {
        fill.clear();
        rgb.clear();
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (known[static_cast<std::size_t>(y) * w + x]) continue;
                int sum[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        if (!known[static_cast<std::size_t>(ny) * w + nx]) continue;
                        const std::uint8_t* q = px + ny * pitch + nx * 4;
                        sum[0] += q[0], sum[1] += q[1], sum[2] += q[2], ++n;
                    }
                if (!n) continue;
                fill.push_back(static_cast<std::size_t>(y) * w + x);
                for (int k = 0; k < 3; ++k) rgb.push_back(static_cast<std::uint8_t>(sum[k] / n));
            }
        }
        for (std::size_t i = 0; i < fill.size(); ++i) {
            const std::size_t at = fill[i];
            std::uint8_t* q = px + static_cast<int>(at / w) * pitch + static_cast<int>(at % w) * 4;
            std::memcpy(q, &rgb[i * 3], 3);
            known[at] = 1;
        }
    }
}

} // namespace engine::sdl
