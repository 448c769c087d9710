#pragma once
// The game's own words: 50 texts, each in English and Chinese, looked up by number. A "#" inside
// a text is a line break wherever it is drawn.
#include <string_view>

namespace game {

constexpr int kTextCount = 50;

struct TextEntry {
    std::string_view english;
    std::string_view chinese;
};

// The entry of an id from 0 to 49; an empty entry for any other id.
const TextEntry& textEntry(int id);

// The English words of text `id`. The language is accepted from every caller (they pass `lang`)
// but the English column is returned in every language; an unknown id gives "".
std::string_view sGetText(int language, int id);

} // namespace game
