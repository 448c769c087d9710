#include "atlas/shelf_packer.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include "common/tool_error.hpp"

namespace tools::atlas {

PackResult shelfPack(const std::vector<PackSize>& items, int maxW, int maxH, int pad) {
    PackResult r;
    r.places.resize(items.size());
    if (items.empty()) return r;

    double area = 0;
    int widest = 0;
    for (const auto& it : items) {
        if (it.w + 2 * pad > maxW || it.h + 2 * pad > maxH)
            throw ToolError("a frame of " + std::to_string(it.w) + "x" + std::to_string(it.h) +
                            " px does not fit on an atlas page of at most " + std::to_string(maxW) + "x" +
                            std::to_string(maxH));
        area += static_cast<double>(it.w + pad) * (it.h + pad);
        widest = std::max(widest, it.w + 2 * pad);
    }
    // A roughly square page wastes the least; round up to a power of two that holds the widest frame.
    int width = 256;
    while (width < maxW && (width < widest || width < std::sqrt(area) * 1.05))
        width *= 2;
    width = std::min(width, maxW);

    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (items[a].h != items[b].h) return items[a].h > items[b].h;
        return items[a].w > items[b].w;
    });

    int page = 0, x = pad, y = pad, shelfH = 0, usedW = 0, usedH = 0;
    for (std::size_t i : order) {
        const auto& it = items[i];
        if (x + it.w + pad > width) { // the row is full: next shelf
            y += shelfH + pad;
            x = pad;
            shelfH = 0;
        }
        if (y + it.h + pad > maxH) { // the page is full: next page
            r.pageSizes.push_back({usedW + pad, usedH + pad});
            ++page;
            x = pad;
            y = pad;
            shelfH = 0;
            usedW = 0;
            usedH = 0;
        }
        r.places[i] = {page, x, y};
        x += it.w + pad;
        shelfH = std::max(shelfH, it.h);
        usedW = std::max(usedW, x - pad);
        usedH = std::max(usedH, y + it.h);
    }
    r.pageSizes.push_back({usedW + pad, usedH + pad});
    return r;
}

} // namespace tools::atlas
