#include "engine/sdl/ttf_fonts.hpp"

#include <SDL_ttf.h>
#include <cmath>
#include <cstdio>

namespace engine::sdl {

namespace {
// FreeType takes sizes in points at a resolution; at 18 dpi one point is a quarter pixel, which
// lets fractional pixel sizes through SDL2_ttf's whole-number point sizes.
constexpr int kQuarterDpi = 18;
constexpr std::size_t kMaxFaces = 48;
constexpr std::size_t kMaxWidths = 4096;

int quarters(double px) {
    return std::max(1, static_cast<int>(std::lround(px * 4)));
}
} // namespace

TtfFonts::TtfFonts(Tasks* tasks) : TtfFonts(std::unique_ptr<FontFinder>()) {
    // Set up while the game starts; the first text measured or drawn waits for it.
    InlineTasks atOnce;
    finder_ = FontFinder::make(tasks ? *tasks : static_cast<Tasks&>(atOnce));
}

TtfFonts::TtfFonts(std::unique_ptr<FontFinder> finder) : finder_(std::move(finder)) {
    // SDL2_ttf counts its users, so each of several TtfFonts may start and stop it.
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) std::fprintf(stderr, "ovra-balloon: fonts: %s\n", TTF_GetError());
}

TtfFonts::~TtfFonts() {
    for (auto& [key, f] : faces_)
        TTF_CloseFont(f);
    finder_.reset();
    if (ttfReady_) TTF_Quit();
}

std::string TtfFonts::findFile(const std::string& family, bool bold) {
    auto key = std::make_pair(family, bold);
    if (auto it = files_.find(key); it != files_.end()) return it->second;
    // A family's text comes in both weights: the other is found along with it, and the finder
    // rests until a family not seen yet is asked for.
    for (const bool weight : {bold, !bold}) {
        if (files_.count({family, weight})) continue;
        const std::string file = finder_->find(family, weight);
        if (file.empty() && weight == bold)
            std::fprintf(stderr, "ovra-balloon: no font file for '%s'\n", family.c_str());
        files_.emplace(std::make_pair(family, weight), file);
    }
    finder_->rest();
    return files_[key];
}

TTF_Font* TtfFonts::open(const std::string& family, bool bold, int q) {
    auto key = std::make_tuple(family, bold, q);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second;
    if (!ttfReady_) return nullptr;
    const std::string file = findFile(family, bold);
    if (file.empty()) return nullptr;
    // Sizes come and go as the window is resized; past a bound every face is closed and the
    // ones still in use reopen on demand.
    if (faces_.size() >= kMaxFaces) {
        for (auto& [k, f] : faces_)
            TTF_CloseFont(f);
        faces_.clear();
    }
    TTF_Font* f = TTF_OpenFontDPI(file.c_str(), q, kQuarterDpi, kQuarterDpi);
    if (!f) {
        std::fprintf(stderr, "ovra-balloon: cannot open %s: %s\n", file.c_str(), TTF_GetError());
        return nullptr;
    }
    faces_.emplace(key, f);
    return f;
}

TTF_Font* TtfFonts::face(const Font& font, double pixelSize) {
    return open(font.family(), font.bold(), quarters(pixelSize));
}

TtfFonts::Measured& TtfFonts::measured(const Font& font) {
    Measured& m = measured_[&font];
    const int q = quarters(font.size());
    if (m.family != font.family() || m.bold != font.bold() || m.quarters != q) {
        widthCount_ -= m.widths.size();
        m = Measured{font.family(), font.bold(), q, -1, {}};
    }
    return m;
}

double TtfFonts::textWidth(const Font& font, std::string_view line) {
    if (line.empty()) return 0;
    Measured& m = measured(font);
    if (auto it = m.widths.find(line); it != m.widths.end()) return it->second;
    TTF_Font* f = face(font, font.size());
    int w = 0, h = 0;
    double width = 0;
    if (f && TTF_SizeUTF8(f, std::string(line).c_str(), &w, &h) == 0)
        width = w;
    else
        width = estimate_.textWidth(font, line);
    if (widthCount_ >= kMaxWidths) {
        for (auto& [key, other] : measured_)
            other.widths.clear();
        widthCount_ = 0;
    }
    m.widths.emplace(std::string(line), width);
    ++widthCount_;
    return width;
}

double TtfFonts::lineHeight(const Font& font) {
    Measured& m = measured(font);
    if (m.lineHeight >= 0) return m.lineHeight;
    TTF_Font* f = face(font, font.size());
    // Without a face yet (fonts still being found, or none) the estimate is not kept.
    if (!f) return estimate_.lineHeight(font);
    m.lineHeight = TTF_FontHeight(f);
    return m.lineHeight;
}

} // namespace engine::sdl
