#include "engine/sdl/band_shrinker.hpp"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {
constexpr int kRowsHandedAtOnce = 32;
}

BandShrinker::BandShrinker(int w, int h, int outW, int outH)
    : w_(std::max(w, 1)), h_(std::max(h, 1)), outW_(std::clamp(outW, 1, w_)), outH_(std::clamp(outH, 1, h_)),
      kx_(static_cast<double>(outW_) / w_), ky_(static_cast<double>(outH_) / h_),
      col_(static_cast<std::size_t>(w_)), colWeight_(static_cast<std::size_t>(w_)),
      // One pixel more than the row, for the right-hand share of the last column (always none).
      acc_(static_cast<std::size_t>(outW_ + 1) * 4), next_(static_cast<std::size_t>(outW_ + 1) * 4),
      done_(static_cast<std::size_t>(outW_) * 4 * kRowsHandedAtOnce) {
    // A page pixel covers [x·kx, (x + 1)·kx) of the output, kx ≤ 1: one output column or two.
    for (int x = 0; x < w_; ++x) {
        const double from = x * kx_, to = (x + 1) * kx_;
        const int c = std::min(static_cast<int>(std::floor(from)), outW_ - 1);
        col_[static_cast<std::size_t>(x)] = c;
        colWeight_[static_cast<std::size_t>(x)] = static_cast<float>((std::min(to, c + 1.0) - from) / kx_);
    }
}

void BandShrinker::feed(const SDL_Surface* band, const Rows& rows) {
    const auto* px = static_cast<const std::uint8_t*>(band->pixels);
    for (int r = 0; r < band->h && srcRow_ < h_; ++r, ++srcRow_) {
        // This page row covers [y·ky, (y + 1)·ky) of the output: its share of the current output
        // row, the rest to the next one. Weights in output units add up to one per output pixel.
        const double from = srcRow_ * ky_, to = (srcRow_ + 1) * ky_;
        const double edge = outRow_ + 1.0;
        const float here = static_cast<float>((std::min(to, edge) - from) * kx_);
        const float there = static_cast<float>(std::max(0.0, to - edge) * kx_);
        const std::uint8_t* row = px + static_cast<std::ptrdiff_t>(r) * band->pitch;
        float* acc = acc_.data();
        float* next = next_.data();
        const bool straddles = there > 0;
        for (int x = 0; x < w_; ++x) {
            float* a = acc + static_cast<std::size_t>(col_[static_cast<std::size_t>(x)]) * 4;
            const float wl = colWeight_[static_cast<std::size_t>(x)];
            const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * 4;
            const float hl = wl * here, hr = (1 - wl) * here;
            for (int ch = 0; ch < 4; ++ch) {
                const float v = p[ch];
                a[ch] += v * hl;
                a[4 + ch] += v * hr;
            }
            if (straddles) { // a page row across two output rows: one in four or so
                float* n = next + (a - acc);
                const float tl = wl * there, tr = (1 - wl) * there;
                for (int ch = 0; ch < 4; ++ch) {
                    const float v = p[ch];
                    n[ch] += v * tl;
                    n[4 + ch] += v * tr;
                }
            }
        }
        if (to >= edge - 1e-9) emitRow(rows);
    }
}

void BandShrinker::emitRow(const Rows& rows) {
    if (outRow_ >= outH_) return;
    std::uint8_t* out = done_.data() + static_cast<std::size_t>(doneRows_) * outW_ * 4;
    const std::size_t n = static_cast<std::size_t>(outW_) * 4;
    for (std::size_t i = 0; i < n; ++i)
        out[i] = static_cast<std::uint8_t>(std::clamp(acc_[i], 0.0f, 255.0f) + 0.5f);
    if (doneRows_++ == 0) doneFrom_ = outRow_;
    ++outRow_;
    std::swap(acc_, next_);
    std::fill(next_.begin(), next_.end(), 0.0f);
    if (doneRows_ == kRowsHandedAtOnce) {
        rows(done_.data(), outW_ * 4, doneFrom_, doneRows_);
        doneRows_ = 0;
    }
}

void BandShrinker::finish(const Rows& rows) {
    while (outRow_ < outH_ && srcRow_ >= h_) {
        const int before = outRow_;
        emitRow(rows); // a last row the page's rounding left short
        if (outRow_ == before) break;
    }
    if (doneRows_ > 0) rows(done_.data(), outW_ * 4, doneFrom_, doneRows_);
    doneRows_ = 0;
}

} // namespace engine::sdl
