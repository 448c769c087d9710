#pragma once
// Fonts: sprite fonts built from a glyph strip (one sprite frame per character of the font's
// string, proportional spacing from each glyph's inked columns, no extra space between glyphs),
// and drawn fonts (a face and a size) that the backend measures and draws.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/sprite.hpp"

namespace engine {

class Font {
public:
    enum class Kind { Sprite, Drawn };

    // A sprite font from a strip whose frames are the characters of `chars`, in order.
    static std::unique_ptr<Font> fromStrip(Sprite strip, std::string_view chars);
    // A drawn font: a face family (fontconfig name, e.g. "DejaVu Sans"), bold or not, a size in pixels.
    static std::unique_ptr<Font> drawn(int number, std::string family, bool bold, double size);

    Kind kind() const { return kind_; }
    bool isSprite() const { return kind_ == Kind::Sprite; }

    // Sprite fonts
    Sprite strip() const { return strip_; }
    const std::string& chars() const { return chars_; }
    int glyphFrame(unsigned char c) const { return glyph_[c]; } // −1 when the font lacks it
    double glyphAdvance(unsigned char c) const;                  // inked width
    double glyphInkLeft(unsigned char c) const;                  // offset of the ink in the frame
    double spriteLineHeight() const { return strip_ ? strip_->height : 0; }

    // Drawn fonts
    int number() const { return number_; }
    const std::string& family() const { return family_; }
    bool bold() const { return bold_; }
    double size() const { return size_; }

private:
    Kind kind_ = Kind::Sprite;
    Sprite strip_ = nullptr;
    std::string chars_;
    std::array<int, 256> glyph_{};
    int number_ = -1;
    std::string family_;
    bool bold_ = false;
    double size_ = 0;
};

// Measures drawn fonts. The backend provides it (it knows the real faces); without one, a plain
// estimate is used so that logic and tests still run.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual double textWidth(const Font& font, std::string_view line) = 0;
    virtual double lineHeight(const Font& font) = 0;
};

class EstimatedFontMetrics final : public FontMetrics {
public:
    double textWidth(const Font& font, std::string_view line) override {
        return static_cast<double>(line.size()) * font.size() * 0.55;
    }
    double lineHeight(const Font& font) override { return font.size() * 1.2; }
};

} // namespace engine
