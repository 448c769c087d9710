/*
 * Reads line-based files into words and turns words into numbers, lists and key=value pairs.
 * readWordLines passes each line to splitWords, drops lines without words and adds the position to
 * an error. The number parsers accept a text only if all of it is used.
 */
#include "common/line_words.hpp"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>

#include "common/tool_error.hpp"

namespace tools {

std::vector<std::string> splitWords(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (i < line.size()) {
        while (i < line.size() && blank(line[i]))
            ++i;
        if (i >= line.size()) break;
        // Tested only where a word starts, so a # inside a word or right after an opening quote is
        // kept.
        if (line[i] == '#') break; // a comment to the end of the line
        std::string word;
        // A quote switches this and is not kept, so it may open in mid-word: a="x y"z becomes a=x
        // yz. A lone "" gives an empty word.
        bool quoted = false;
        while (i < line.size() && (quoted || !blank(line[i]))) {
            char c = line[i];
            if (c == '"') {
                quoted = !quoted;
                ++i;
            } else if (quoted && c == '\\' && i + 1 < line.size()) {
                word += line[i + 1];
                i += 2;
            } else {
                word += c;
                ++i;
            }
        }
        if (quoted) throw ToolError("unterminated quote");
        words.push_back(std::move(word));
    }
    return words;
}

std::optional<KeyValue> splitKeyValue(std::string_view word) {
    auto eq = word.find('=');
    // The first = splits, so a=b=c gives key a and value b=c, and a= gives an empty value.
    if (eq == std::string_view::npos || eq == 0) return std::nullopt;
    return KeyValue{std::string(word.substr(0, eq)), std::string(word.substr(eq + 1))};
}

std::vector<NumberedLine> readWordLines(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw ToolError(path + ": cannot open the file");
    std::vector<NumberedLine> lines;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        // Counted before empty lines are dropped, so the numbers match the file.
        ++number;
        try {
            auto words = splitWords(text);
            if (!words.empty()) lines.push_back({number, std::move(words)});
        } catch (const ToolError& e) {
            throw ToolError(where(path, number) + e.what());
        }
    }
    return lines;
}

double parseNumber(std::string_view text, std::string_view what) {
    std::string s(text);
    char* end = nullptr;
    // strtod reports overflow through errno but does not clear it on success, so an old ERANGE
    // would refuse a good number.
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    // end must reach the end of the text, so 12px is refused. An empty text would pass that test
    // and needs its own.
    if (s.empty() || end != s.c_str() + s.size() || errno == ERANGE)
        throw ToolError(std::string(what) + ": '" + s + "' is not a number");
    return v;
}

int parseInt(std::string_view text, std::string_view what) {
    std::string s(text);
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 10);
    // The limit of a billion either way keeps v within a 32-bit int for the cast below.
    if (s.empty() || end != s.c_str() + s.size() || errno == ERANGE || v < -1000000000 || v > 1000000000)
        throw ToolError(std::string(what) + ": '" + s + "' is not a whole number");
    return static_cast<int>(v);
}

std::vector<double> parseNumberList(std::string_view text, char sep, std::string_view what) {
    std::vector<double> out;
    std::size_t start = 0;
    // One round for each separator and one for the rest. Since parseNumber refuses an empty piece,
    // "1,,2", "1," and an empty text all throw.
    while (true) {
        auto pos = text.find(sep, start);
        out.push_back(
            parseNumber(text.substr(start, pos == std::string_view::npos ? pos : pos - start), what));
        if (pos == std::string_view::npos) break;
        start = pos + 1;
    }
    return out;
}

std::string where(const std::string& file, int line) {
    return file + ":" + std::to_string(line) + ": ";
}

bool isName(std::string_view s) {
    if (s.empty()) return false;
    // isalnum is undefined for negative values, which a plain char may hold for non-ASCII bytes,
    // hence the cast.
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

} // namespace tools
