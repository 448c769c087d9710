#pragma once
// Shrinks an atlas page while it arrives in bands of rows, top to bottom: each output pixel is the
// average of the page area it covers (colours premultiplied by alpha, so averaging them is what
// filtering would do). A window smaller than twice the room's size never needs the page's every
// pixel; shrunk to the window's scale the page takes a fraction of the memory and still draws
// texel for pixel.
#include <SDL.h>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine::sdl {

class BandShrinker {
public:
    // Rows of the shrunk page as they are finished: `count` rows from output row `y`, RGBA32,
    // `pitch` bytes apart.
    using Rows = std::function<void(const std::uint8_t* rows, int pitch, int y, int count)>;

    // From a w × h page to outW × outH (each at most the page's size).
    BandShrinker(int w, int h, int outW, int outH);
    int outWidth() const { return outW_; }
    int outHeight() const { return outH_; }

    // The next band of the page (RGBA32, the page's width), in order from the top.
    void feed(const SDL_Surface* band, const Rows& rows);
    // After the last band: hands over whatever rows are still held.
    void finish(const Rows& rows);

private:
    void emitRow(const Rows& rows);

    int w_, h_, outW_, outH_;
    double kx_, ky_;                // output pixels per page pixel
    std::vector<int> col_;          // per page column: the output column its left part falls in
    std::vector<float> colWeight_;  // and the share of it that falls there (the rest: the next one)
    std::vector<float> acc_, next_; // the output row being summed, and the one after it
    int srcRow_ = 0, outRow_ = 0;
    std::vector<std::uint8_t> done_; // finished output rows not yet handed over
    int doneFrom_ = 0, doneRows_ = 0;
};

} // namespace engine::sdl
