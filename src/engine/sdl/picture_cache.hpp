#pragma once
// Pictures of the screen (a captured frame drawn again, e.g. blurred under the pause overlay):
// each one is rendered into a texture once, and its blurred copy made once, then drawn every
// frame it is still shown. A picture not drawn in a frame is dropped after it.
#include <SDL.h>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/display_list.hpp"
#include "engine/sdl/letterbox.hpp"

namespace engine::sdl {

class PictureCache {
public:
    // `drawList` draws a display list onto the current target through the given mapping.
    using DrawList = std::function<void(const DisplayList&, const Letterbox&)>;
    PictureCache(SDL_Renderer* r, DrawList drawList) : renderer_(r), drawList_(std::move(drawList)) {}
    ~PictureCache() { clear(); }
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The texture of `pic` (room-sized, at `scale` output pixels per room pixel), blurred by
    // `blur` room pixels; nullptr when the renderer cannot draw into textures. Changes the
    // render target: call it before drawing starts, not in the middle of a batch.
    SDL_Texture* get(const std::shared_ptr<const DisplayList>& pic, int roomW, int roomH, double scale,
                     double blur);
    // Drops the pictures not asked for since the last call.
    void endFrame();
    void clear();

private:
    struct Entry {
        std::shared_ptr<const DisplayList> keep; // holds the list so its address is not reused
        double scale = 0;
        SDL_Texture* sharp = nullptr;
        std::map<long, SDL_Texture*> blurred; // by blur in tenths of a room pixel
        bool used = false;
    };
    SDL_Texture* render(const DisplayList& pic, int w, int h, double scale);
    SDL_Texture* blurOf(SDL_Texture* sharp, int roomW, int roomH, double blur);

    SDL_Renderer* renderer_;
    DrawList drawList_;
    std::map<const DisplayList*, Entry> entries_;
};

// A box blur of radius r pixels, run `passes` times (three look Gaussian), on RGBA pixels in place.
void boxBlur(std::vector<std::uint8_t>& rgba, int w, int h, int r, int passes);

} // namespace engine::sdl
