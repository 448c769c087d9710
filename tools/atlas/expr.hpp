#pragma once
// The little arithmetic language of parameterised SVG frames: numbers, named variables, + - * /,
// unary minus, parentheses and a few functions (sin cos tan in radians, abs min max floor ceil
// round mod sqrt pow clamp lerp). Every frame of a template evaluates its ${...} pieces with its own
// f (frame index), n (frame count), t = f/n and pi.
#include <map>
#include <string>
#include <string_view>

namespace tools::atlas {

using NumberVars = std::map<std::string, double, std::less<>>;

// Evaluates one expression. Throws ToolError saying what is wrong (unknown name, bad syntax,
// wrong argument count, division by zero).
double evalExpr(std::string_view text, const NumberVars& vars);

// A number as it should appear in SVG text: plain decimal, at most 4 decimals, no "-0".
std::string formatNumber(double v);

} // namespace tools::atlas
