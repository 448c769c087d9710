#include "engine/font.hpp"

namespace engine {

std::unique_ptr<Font> Font::fromStrip(Sprite strip, std::string_view chars) {
    auto f = std::make_unique<Font>();
    f->kind_ = Kind::Sprite;
    f->strip_ = strip;
    f->chars_ = std::string(chars);
    f->glyph_.fill(-1);
    const int frames = strip ? strip->frameCount() : 0;
    // A character that appears twice (the score font's second zero) keeps its first image.
    for (int i = 0; i < static_cast<int>(chars.size()) && i < frames; ++i) {
        auto c = static_cast<unsigned char>(chars[static_cast<std::size_t>(i)]);
        if (f->glyph_[c] < 0) f->glyph_[c] = i;
    }
    return f;
}

std::unique_ptr<Font> Font::drawn(int number, std::string family, bool bold, double size) {
    auto f = std::make_unique<Font>();
    f->kind_ = Kind::Drawn;
    f->number_ = number;
    f->family_ = std::move(family);
    f->bold_ = bold;
    f->size_ = size;
    return f;
}

double Font::glyphAdvance(unsigned char c) const {
    const int i = glyph_[c];
    // A font without a space image (the small game font) still separates words: its space is
    // as wide as a third of its line height. Other missing characters take no room.
    if (i < 0 && c == ' ' && strip_) return strip_->height / 3.0;
    if (i < 0 || !strip_) return 0;
    const auto& fr = strip_->frames[static_cast<std::size_t>(i)];
    return fr.visRight - fr.visLeft;
}

double Font::glyphInkLeft(unsigned char c) const {
    const int i = glyph_[c];
    if (i < 0 || !strip_) return 0;
    return strip_->frames[static_cast<std::size_t>(i)].visLeft;
}

} // namespace engine
