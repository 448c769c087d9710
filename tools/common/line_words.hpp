#pragma once
// The word syntax shared by every line-based asset file (sprite list, font list, sound and music
// recipes): words are separated by blanks; "double quotes" keep blanks inside a word (a backslash
// escapes a quote or itself); a word that starts with # begins a comment that runs to the end of
// the line. A # inside a word (a colour such as fill=#ffcc00, a sharp such as C#5) is an ordinary
// character.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// Splits one line into words. Throws ToolError (without position; the caller adds it) for an
// unterminated quote.
std::vector<std::string> splitWords(std::string_view line);

// A word of the form key=value; nullopt when the word has no '=' or nothing before it.
struct KeyValue {
    std::string key, value;
};
std::optional<KeyValue> splitKeyValue(std::string_view word);

// Reads a whole line-based file: one entry per line that holds any word, with its 1-based number.
struct NumberedLine {
    int number = 0;
    std::vector<std::string> words;
};
std::vector<NumberedLine> readWordLines(const std::string& path);

// Numbers and lists as the files write them. Each throws ToolError naming `what` on bad input.
double parseNumber(std::string_view text, std::string_view what);
int parseInt(std::string_view text, std::string_view what);
std::vector<double> parseNumberList(std::string_view text, char sep, std::string_view what);

// "file:line: message"
std::string where(const std::string& file, int line);

// A name as the files use them (sprites, variables, page groups): letters, digits and _.
bool isName(std::string_view s);

} // namespace tools
