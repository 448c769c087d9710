#pragma once
// Drawn fonts: faces found by family and weight (see FontFinder), opened with SDL2_ttf at the
// sizes asked for, and measured for the game's text layout. Needs no display: the headless
// runner measures with it too, so a session and its replay lay text out alike.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "engine/font.hpp"
#include "engine/sdl/font_finder.hpp"
#include "engine/tasks.hpp"

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

class TtfFonts final : public FontMetrics {
public:
    // Finds faces as this build does, its set-up (reading the font lists) on `tasks`; without
    // tasks, at once.
    explicit TtfFonts(Tasks* tasks = nullptr);
    explicit TtfFonts(std::unique_ptr<FontFinder> finder);
    ~TtfFonts() override;
    TtfFonts(const TtfFonts&) = delete;
    TtfFonts& operator=(const TtfFonts&) = delete;

    // Room pixels at the font's own size. A face that cannot be found falls back to an estimate.
    double textWidth(const Font& font, std::string_view line) override;
    double lineHeight(const Font& font) override;

    // The font's face opened at `pixelSize` (quarter-pixel steps), for drawing at the output
    // scale; nullptr when there is no such face. Valid until the next call.
    TTF_Font* face(const Font& font, double pixelSize);
    // The file holding a family in regular or bold ("" when there is none).
    std::string findFile(const std::string& family, bool bold);

private:
    TTF_Font* open(const std::string& family, bool bold, int quarterPixels);

    bool ttfReady_ = false;
    std::unique_ptr<FontFinder> finder_;
    std::map<std::pair<std::string, bool>, std::string> files_;
    std::map<std::tuple<std::string, bool, int>, TTF_Font*> faces_;
    // What has been measured, by font: the same few texts are measured every frame (a HUD's
    // counters, a menu's labels), so finding them must cost less than building a key.
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct Measured {
        std::string family; // the font measured, as its address may be reused by another
        bool bold = false;
        int quarters = 0;
        double lineHeight = -1; // < 0: not yet
        std::unordered_map<std::string, double, StringHash, std::equal_to<>> widths;
    };
    Measured& measured(const Font& font);
    std::unordered_map<const Font*, Measured> measured_;
    std::size_t widthCount_ = 0;
    EstimatedFontMetrics estimate_;
};

} // namespace engine::sdl
