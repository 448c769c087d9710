/*
 * Turns hex colour text into four channels from 0 to 1, widening the shorter forms to eight digits
 * so that one conversion serves them all.
 */
#include "atlas/colour.hpp"

#include <cctype>
#include <string>

#include "common/tool_error.hpp"

namespace tools::atlas {

Colour parseColour(std::string_view text) {
    auto bad = [&] {
        return ToolError("'" + std::string(text) + "' is not a colour (#rgb, #rrggbb, #rrggbbaa)");
    };
    if (text.empty() || text[0] != '#') throw bad();
    std::string hex(text.substr(1));
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c))) throw bad();
    // #fa0 becomes ffaa00 here, and the next line then makes it opaque: ffaa00ff.
    if (hex.size() == 3) hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
    if (hex.size() == 6) hex += "ff";
    if (hex.size() != 8) throw bad();
    auto byte = [&](int i) {
        return std::stoi(hex.substr(static_cast<std::size_t>(i) * 2, 2), nullptr, 16) / 255.0;
    };
    return {byte(0), byte(1), byte(2), byte(3)};
}

} // namespace tools::atlas
