#pragma once
// A list of values as one line of text: the values one after another, a space between them. A
// value's space, percent sign, bar and every byte that is not printable ASCII are written as %HH; an
// empty value is a lone '%'. Any list reads back as itself.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

std::string encodeValues(const std::vector<std::string>& values);
// Nothing for text that is not such a list (a stray '%', a byte that should have been escaped).
std::optional<std::vector<std::string>> decodeValues(std::string_view text);

} // namespace game
