#include "atlas/shelf_packer.hpp"

#include <algorithm>
#include <numeric>
#include <string>

#include "common/tool_error.hpp"

namespace tools::atlas {

namespace {

// Packs the items, taken in `order`, into rows of at most `width` pixels.
PackResult packAtWidth(const std::vector<PackSize>& items, const std::vector<std::size_t>& order, int width,
                       int maxH, int pad) {
    PackResult r;
    r.places.resize(items.size());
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

double pagesArea(const PackResult& r) {
    double a = 0;
    for (const auto& p : r.pageSizes)
        a += static_cast<double>(p.w) * p.h;
    return a;
}

PackResult bestPack(const std::vector<PackSize>& items, int maxW, int maxH, int pad, bool onePage) {
    if (items.empty()) return {};
    int widest = 0;
    for (const auto& it : items) {
        if (it.w + 2 * pad > maxW || it.h + 2 * pad > maxH)
            throw ToolError("a frame of " + std::to_string(it.w) + "x" + std::to_string(it.h) +
                            " px does not fit on an atlas page of at most " + std::to_string(maxW) + "x" +
                            std::to_string(maxH));
        widest = std::max(widest, it.w + 2 * pad);
    }
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (items[a].h != items[b].h) return items[a].h > items[b].h;
        return items[a].w > items[b].w;
    });
    // How well shelves fill depends on the row width: a row that just holds a run of equally
    // tall frames wastes nothing, one a little narrower leaves a tall frame to start a row of
    // short ones. Every width is tried; the one whose pages cover the least area wins (ties:
    // fewer pages, then the squarer page).
    PackResult best;
    double bestArea = 0;
    int bestSide = 0;
    for (int width = widest; width <= maxW; width += 4) {
        PackResult r = packAtWidth(items, order, width, maxH, pad);
        if (onePage && r.pageSizes.size() > 1) continue;
        const double area = pagesArea(r);
        int side = 0;
        for (const auto& p : r.pageSizes)
            side = std::max({side, p.w, p.h});
        const bool better =
            best.pageSizes.empty() || area < bestArea ||
            (area == bestArea && (r.pageSizes.size() < best.pageSizes.size() ||
                                  (r.pageSizes.size() == best.pageSizes.size() && side < bestSide)));
        if (better) {
            best = std::move(r);
            bestArea = area;
            bestSide = side;
        }
    }
    if (best.pageSizes.empty())
        throw ToolError("the frames do not fit on one atlas page of at most " + std::to_string(maxW) + "x" +
                        std::to_string(maxH));
    return best;
}

} // namespace

PackResult shelfPack(const std::vector<PackSize>& items, int maxW, int maxH, int pad) {
    return bestPack(items, maxW, maxH, pad, false);
}

PackResult shelfPackOnePage(const std::vector<PackSize>& items, int maxW, int maxH, int pad) {
    return bestPack(items, maxW, maxH, pad, true);
}

} // namespace tools::atlas
