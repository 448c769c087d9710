#pragma once
// Real numbers as text and back, exactly: the shortest text that reads back as the same double.
// The same as std::to_chars / std::from_chars on doubles, which some standard libraries still
// lack (the one the browser build compiles against among them); there the portable versions
// below stand in, built on printf and strtod in the "C" locale the game runs in.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The shortest text that reads back exactly, in fixed or scientific notation, whichever is
// shorter (fixed on a tie): 3, 0.1, 1e+20. As std::to_chars(first, last, value).
std::string formatShortest(double value);
// The shortest text in fixed notation that reads back exactly: 3, 0.1, 100000000000000000000.
// Nothing when that is longer than `maxLength` (the tiniest numbers take over a thousand
// characters). As std::to_chars(first, first + maxLength, value, std::chars_format::fixed).
std::optional<std::string> formatFixed(double value, std::size_t maxLength);
// The whole of `text` as a number: an optional '-', digits with an optional point and exponent,
// or inf, infinity, nan; no leading '+', no spaces, no hexadecimal. Nothing when the text is
// anything else or out of the range of a double. As std::from_chars(..., chars_format::general)
// consuming all of the text.
std::optional<double> parseGeneral(std::string_view text);

// The stand-ins, whichever the build uses (for the tests that hold them to the standard ones).
namespace portable {
std::string formatShortest(double value);
std::optional<std::string> formatFixed(double value, std::size_t maxLength);
std::optional<double> parseGeneral(std::string_view text);
} // namespace portable

} // namespace engine
