#pragma once
// Text layout shared by drawing and measuring: "#" breaks a line everywhere text is drawn (the
// sign itself is never drawn); a text's size is its lines stacked, as wide as its widest line.
#include <string>
#include <string_view>
#include <vector>

#include "engine/font.hpp"

namespace engine {

std::vector<std::string> splitLines(std::string_view text);

class TextMeasure {
public:
    TextMeasure(FontMetrics& metrics) : metrics_(metrics) {}
    double lineWidth(const Font* font, std::string_view line) const;
    double lineHeight(const Font* font) const;
    double width(const Font* font, std::string_view text) const;
    double height(const Font* font, std::string_view text) const;
    // Breaks lines at "#" and wraps words so no line is wider than maxWidth (< 0: no wrapping).
    std::vector<std::string> wrap(const Font* font, std::string_view text, double maxWidth) const;

private:
    FontMetrics& metrics_;
};

} // namespace engine
