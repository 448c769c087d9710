/*
 * Cuts text into lines at "#", measures them and wraps them to a width. width, height and wrap
 * start from splitLines, so they agree on where a line ends. Sizes come from the font itself when
 * it is a sprite font and from metrics_ otherwise. A null font measures 0, so wrap then breaks at
 * "#" alone for a limit of 0 or more.
 */
#include "engine/text_layout.hpp"

#include <algorithm>

namespace engine {

// Gives one piece more than there are signs: an empty text is one empty line, and "a##b" is "a",
// "" and "b". An empty text therefore still has the height of one line.
std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    for (std::size_t from = 0;;) {
        const std::size_t sign = text.find('#', from);
        if (sign == std::string_view::npos) {
            lines.emplace_back(text.substr(from));
            return lines;
        }
        lines.emplace_back(text.substr(from, sign - from));
        from = sign + 1;
    }
}

double TextMeasure::lineWidth(const Font* font, std::string_view line) const {
    if (!font) return 0;
    if (!font->isSprite()) return metrics_.textWidth(*font, line);
    double w = 0;
    for (char c : line)
        w += font->glyphAdvance(static_cast<unsigned char>(c));
    return w;
}

double TextMeasure::lineHeight(const Font* font) const {
    if (!font) return 0;
    return font->isSprite() ? font->spriteLineHeight() : metrics_.lineHeight(*font);
}

double TextMeasure::width(const Font* font, std::string_view text) const {
    double w = 0;
    for (const auto& line : splitLines(text))
        w = std::max(w, lineWidth(font, line));
    return w;
}

double TextMeasure::height(const Font* font, std::string_view text) const {
    return lineHeight(font) * static_cast<double>(splitLines(text).size());
}

std::vector<std::string> TextMeasure::wrap(const Font* font, std::string_view text, double maxWidth) const {
    if (maxWidth < 0) return splitLines(text);
    std::vector<std::string> out;
    for (const auto& line : splitLines(text)) {
        if (maxWidth < 0 || lineWidth(font, line) <= maxWidth) {
            out.push_back(line);
            continue;
        }
        // Greedy word wrap; a single word wider than the limit stands on its own line.
        std::string current;
        std::size_t pos = 0;
        // Running up to and including line.size() gives a trailing space its last, empty word.
        // With glyphs 1 wide and a limit of 5, "aa bb cc" first grows to "aa bb" (5, fits); adding
        // "cc" makes 8, so "aa bb" goes out and "cc" is left for the push after the loop.
        while (pos <= line.size()) {
            std::size_t sp = line.find(' ', pos);
            if (sp == std::string::npos) sp = line.size();
            std::string word = line.substr(pos, sp - pos);
            std::string candidate = current.empty() ? word : current + " " + word;
            if (!current.empty() && lineWidth(font, candidate) > maxWidth) {
                out.push_back(current);
                current = word;
            } else {
                current = candidate;
            }
            pos = sp + 1;
        }
        out.push_back(current);
    }
    return out;
}

} // namespace engine
