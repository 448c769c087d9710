#pragma once
// Parameterised SVG: every ${expr} in the text is replaced by the value of the expression for one
// frame. A piece that is just the name of a text variable (set on the sprite's line as $name=value)
// is replaced by that text, so one drawing can serve several colourings. $${ writes a literal ${.
#include <map>
#include <string>
#include <string_view>

#include "atlas/expr.hpp"

namespace tools::atlas {

struct TemplateVars {
    NumberVars numbers;
    std::map<std::string, std::string, std::less<>> texts;
};

// The variables of frame f of n: f, n, t = f / n, pi, plus the sprite's own.
TemplateVars frameVars(int f, int n, const TemplateVars& spriteVars);

// Expands the template. Throws ToolError naming the template line of a bad piece.
std::string expandTemplate(std::string_view text, const TemplateVars& vars);

bool isTemplate(std::string_view text);

} // namespace tools::atlas
