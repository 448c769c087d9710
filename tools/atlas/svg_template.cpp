/*
 * Fills in an SVG template for one frame. frameVars builds the variables; expandTemplate then
 * walks from one $ to the next, copies what lies between and puts a value in place of each ${...}.
 * Inserted values are not scanned again.
 */
#include "atlas/svg_template.hpp"

#include <algorithm>
#include <numbers>

#include "common/tool_error.hpp"

namespace tools::atlas {

// The frame's values are set after the copy, so they replace a sprite's own numbers of the same
// names. With n = 4, t takes 0, 0.25, 0.5 and 0.75.
TemplateVars frameVars(int f, int n, const TemplateVars& spriteVars) {
    TemplateVars v = spriteVars;
    v.numbers["f"] = f;
    v.numbers["n"] = n;
    v.numbers["t"] = n > 0 ? static_cast<double>(f) / n : 0.0;
    v.numbers["pi"] = std::numbers::pi;
    return v;
}

bool isTemplate(std::string_view text) {
    return text.find("${") != std::string_view::npos;
}

std::string expandTemplate(std::string_view text, const TemplateVars& vars) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    std::size_t i = 0;
    while (i < text.size()) {
        auto next = text.find('$', i);
        if (next == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, next - i));
        // Must be tested first: otherwise the first $ would be copied alone and the ${ after it
        // expanded.
        if (text.substr(next, 3) == "$${") {
            out += "${";
            i = next + 3;
            continue;
        }
        if (text.substr(next, 2) != "${") {
            out += '$';
            i = next + 1;
            continue;
        }
        // The first } ends the piece, so an expression cannot contain one.
        auto close = text.find('}', next + 2);
        auto lineOf = [&](std::size_t pos) {
            return std::to_string(1 + std::count(text.begin(), text.begin() + static_cast<long>(pos), '\n'));
        };
        if (close == std::string_view::npos) throw ToolError("line " + lineOf(next) + ": '${' without '}'");
        std::string_view body = text.substr(next + 2, close - next - 2);
        std::string_view trimmed = body;
        while (!trimmed.empty() && trimmed.front() == ' ')
            trimmed.remove_prefix(1);
        while (!trimmed.empty() && trimmed.back() == ' ')
            trimmed.remove_suffix(1);
        // Texts are looked up before numbers, so a text wins over a number of the same name.
        if (auto it = vars.texts.find(trimmed); it != vars.texts.end()) {
            out += it->second;
        } else {
            try {
                out += formatNumber(evalExpr(body, vars.numbers));
            } catch (const ToolError& e) {
                throw ToolError("line " + lineOf(next) + ": " + e.what());
            }
        }
        i = close + 1;
    }
    return out;
}

} // namespace tools::atlas
