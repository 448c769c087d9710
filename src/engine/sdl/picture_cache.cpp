/*
 * Keeps textures of display lists, sharp and blurred, for as long as they are asked for. get()
 * finds or makes the entry, draws the list through render() when there is no sharp texture, and
 * passes that to blurOf() for each new blur strength. endFrame() drops the entries that get() has
 * not marked since the previous call, so get() has to run in every frame that shows the picture.
 * The cache owns the textures it returns.
 */
#include "engine/sdl/picture_cache.hpp"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {
// Restores the render target (and its clipping) that was current when it was made.
struct TargetScope {
    // Must be made before the target is changed, since it notes the current one here.
    explicit TargetScope(SDL_Renderer* r) : r(r), old(SDL_GetRenderTarget(r)) {}
    ~TargetScope() {
        SDL_SetRenderTarget(r, old);
        SDL_RenderSetClipRect(r, nullptr);
    }
    SDL_Renderer* r;
    SDL_Texture* old;
};
} // namespace

SDL_Texture* PictureCache::get(const std::shared_ptr<const DisplayList>& pic, int roomW, int roomH,
                               double scale, double blur) {
    if (!pic || !SDL_RenderTargetSupported(renderer_)) return nullptr;
    Entry& e = entries_[pic.get()];
    e.used = true;
    // A fresh entry has no list in keep, so it passes through here as well. Blurred copies derive
    // from the sharp texture and go with it.
    if (e.keep != pic || e.scale != scale) { // a new picture, or the window was resized
        if (e.sharp) SDL_DestroyTexture(e.sharp);
        for (auto& [k, t] : e.blurred)
            SDL_DestroyTexture(t);
        e = Entry{pic, scale, nullptr, {}, true};
    }
    // A failed rendering leaves this null, so the next call tries again.
    if (!e.sharp) {
        const int w = std::max(1, static_cast<int>(std::lround(roomW * scale)));
        const int h = std::max(1, static_cast<int>(std::lround(roomH * scale)));
        e.sharp = render(*pic, w, h, scale);
    }
    if (!e.sharp || blur <= 0) return e.sharp;
    // Strengths that round to the same tenth share a texture: 2.31 and 2.34 both use key 23.
    const long key = std::lround(blur * 10);
    auto it = e.blurred.find(key);
    if (it == e.blurred.end()) it = e.blurred.emplace(key, blurOf(e.sharp, roomW, roomH, blur)).first;
    // A blur that failed is stored as null and not retried while the entry lives; the sharp
    // picture stands in for it.
    return it->second ? it->second : e.sharp;
}

SDL_Texture* PictureCache::render(const DisplayList& pic, int w, int h, double scale) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    TargetScope scope(renderer_);
    SDL_SetRenderTarget(renderer_, t);
    // The picture fills its texture, so the offsets stay 0. The room size is worked back from the
    // pixels: 720 wide at scale 1.5 gives 480.
    Letterbox box;
    box.scale = scale;
    box.roomW = static_cast<int>(std::lround(w / scale));
    box.roomH = static_cast<int>(std::lround(h / scale));
    drawList_(pic, box);
    return t;
}

// The sharp picture is shrunk so the blur's radius is a few pixels there, blurred on the CPU and
// drawn enlarged again: the enlargement's filtering smooths what the shrinking left.
SDL_Texture* PictureCache::blurOf(SDL_Texture* sharp, int roomW, int roomH, double blur) {
    // A blur of 12 shrinks by 4, so a 480 × 600 room becomes 120 × 150 with a radius of 2. From a
    // blur of 24 on the shrinking stays at 8 and the radius grows instead.
    const double shrink = std::clamp(blur / 3, 1.0, 8.0);
    const int w = std::max(1, static_cast<int>(std::lround(roomW / shrink)));
    const int h = std::max(1, static_cast<int>(std::lround(roomH / shrink)));
    const int radius = std::max(1, static_cast<int>(std::lround(blur / shrink / 2)));
    SDL_Texture* small = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!small) return nullptr;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    {
        TargetScope scope(renderer_);
        SDL_SetRenderTarget(renderer_, small);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        // Without blending the picture's own colours and alpha are copied as they are. The mode is
        // set back afterwards because the same texture is also returned for drawing.
        SDL_SetTextureBlendMode(sharp, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, sharp, nullptr, nullptr);
        SDL_SetTextureBlendMode(sharp, SDL_BLENDMODE_BLEND);
        // Reads from the current target, so it has to happen before the scope ends; the scope in
        // turn ends before the small texture is destroyed.
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4);
    }
    SDL_DestroyTexture(small);
    boxBlur(px, w, h, radius, 3);
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

void PictureCache::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.used) {
            // Clearing the mark starts the next round: the entry survives the next call only if
            // get() sets it again.
            it->second.used = false;
            ++it;
            continue;
        }
        if (it->second.sharp) SDL_DestroyTexture(it->second.sharp);
        for (auto& [k, t] : it->second.blurred)
            SDL_DestroyTexture(t);
        it = entries_.erase(it);
    }
}

// Must run while the renderer still exists, because destroying an SDL renderer frees its textures
// too.
void PictureCache::clear() {
    for (auto& [p, e] : entries_) {
        if (e.sharp) SDL_DestroyTexture(e.sharp);
        for (auto& [k, t] : e.blurred)
            SDL_DestroyTexture(t);
    }
    entries_.clear();
}

void boxBlur(std::vector<std::uint8_t>& rgba, int w, int h, int r, int passes) {
    if (r <= 0 || w <= 0 || h <= 0) return;
    // The passes need a second buffer: the running sum later subtracts source bytes that writing
    // in place would already have replaced.
    std::vector<std::uint8_t> tmp(rgba.size());
    // One direction at a time with a running sum; the edge pixel repeats beyond the border.
    auto run = [&](const std::uint8_t* src, std::uint8_t* dst, int n, int stride) {
        const int win = 2 * r + 1;
        for (int ch = 0; ch < 4; ++ch) {
            int sum = 0;
            // The window over the first pixel, with positions before the start read as pixel 0.
            // For the values 10, 20, 30 and r = 1 the sum is 10 + 10 + 20 = 40.
            for (int k = -r; k <= r; ++k)
                sum += src[std::clamp(k, 0, n - 1) * stride + ch];
            for (int i = 0; i < n; ++i) {
                // Half the window is added to round to the nearest. In the same example the sums
                // 40, 60 and 80 give 13, 20 and 27.
                dst[i * stride + ch] = static_cast<std::uint8_t>((sum + win / 2) / win);
                sum += src[std::min(i + r + 1, n - 1) * stride + ch] - src[std::max(i - r, 0) * stride + ch];
            }
        }
    };
    for (int p = 0; p < passes; ++p) {
        for (int y = 0; y < h; ++y)
            run(&rgba[static_cast<std::size_t>(y) * w * 4], &tmp[static_cast<std::size_t>(y) * w * 4], w, 4);
        // Columns use the same code with a whole row as the stride, and write back to rgba, so
        // each pass ends with its result there.
        for (int x = 0; x < w; ++x)
            run(&tmp[static_cast<std::size_t>(x) * 4], &rgba[static_cast<std::size_t>(x) * 4], h, w * 4);
    }
}

} // namespace engine::sdl
