#pragma once
// Draws SVG text onto a transparent surface with librsvg.
#include <string>

#include "atlas/image.hpp"

namespace tools::atlas {

// Renders `svg` so that its document fills a width x height surface (the SVG's own size is scaled
// uniformly). `label` names the source in messages. Throws ToolError when librsvg cannot parse or
// draw the document, or when the SVG's proportions differ from the surface's.
Image rasteriseSvg(const std::string& svg, const std::string& label, int width, int height);

} // namespace tools::atlas
