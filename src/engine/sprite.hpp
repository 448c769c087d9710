#pragma once
// Sprites as the game sees them: logical size (room pixels), origin, the mask rectangle (the
// bounding box), each frame's contact mask, and the frames placed in the atlas pages built from
// the SVG sources at build time.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/contact_mask.hpp"
#include "engine/geometry.hpp"

namespace engine {

// A frame's picture on its atlas page. Only the inked part of a frame is kept there (clear rows
// and columns cut off); it is drawn at (ox, oy) inside the logical frame, tw × th logical pixels.
struct SpriteFrame {
    int page = 0;
    int x = 0, y = 0, w = 0, h = 0;   // atlas pixels of the kept part
    double visLeft = 0, visRight = 0; // logical columns holding ink (for proportional fonts)
    double ox = 0, oy = 0;            // logical: where the kept part sits in the frame
    double tw = -1, th = -1;          // logical size of the kept part; negative = the whole frame
    bool opaque = false;              // every pixel of the kept part fully opaque
};

struct SpriteInfo {
    std::string name;
    double width = 0, height = 0;    // logical size
    double originX = 0, originY = 0; // logical reference point
    Rect mask;                       // logical, relative to the sprite's top-left: the bounding box
    std::vector<SpriteFrame> frames;
    // One per frame, from its ink; none for a sprite whose contact is its mask rectangle.
    std::vector<ContactMask> contact;
    int frameCount() const { return static_cast<int>(frames.size()); }
    // Where frame `f`'s kept part is drawn, logical and relative to the sprite's top-left.
    Rect keptRect(const SpriteFrame& f) const {
        const double w = f.tw < 0 ? width : f.tw, h = f.th < 0 ? height : f.th;
        return {f.ox, f.oy, f.ox + w, f.oy + h};
    }
};

using Sprite = const SpriteInfo*; // nullptr = no sprite

class SpriteAtlas {
public:
    // Reads atlas.json from the data folder; returns nullptr (and says why in `error`) when unusable.
    // Every number is checked: finite, frames within a page of at most 16384 pixels a side on a
    // page the atlas has, logical sizes and positions within the same bound; the message names
    // the sprite and frame otherwise.
    static std::shared_ptr<SpriteAtlas> load(const std::filesystem::path& dataDir, std::string& error);
    // The same from the index's text; page files are named relative to dataDir.
    static std::shared_ptr<SpriteAtlas> parse(std::string_view text, const std::filesystem::path& dataDir,
                                              std::string& error);

    Sprite find(const std::string& name) const;
    double scale() const { return scale_; }
    // Atlas pixels per room pixel on page `i`: the atlas's scale, unless the index gives the page a
    // scale of its own (the browser's copy of the data ships some pages at half the pixels).
    double pageScale(int i) const {
        return i >= 0 && i < static_cast<int>(pageScales_.size()) ? pageScales_[static_cast<std::size_t>(i)]
                                                                  : scale_;
    }
    const std::vector<std::filesystem::path>& pages() const { return pages_; }
    // Whether page `i` holds only sprites that some screens show (loaded when first drawn).
    bool onDemand(int i) const {
        return i >= 0 && i < static_cast<int>(onDemand_.size()) && onDemand_[static_cast<std::size_t>(i)];
    }
    // Whether page `i` is to be read at start-up with the shared pages although it is on demand:
    // the first screen draws from it.
    bool readFirst(int i) const {
        return i >= 0 && i < static_cast<int>(readFirst_.size()) && readFirst_[static_cast<std::size_t>(i)];
    }
    const std::unordered_map<std::string, SpriteInfo>& all() const { return sprites_; }

    // For tests and tools: a sprite added by hand.
    void add(SpriteInfo info);

private:
    double scale_ = 1;
    std::vector<double> pageScales_; // empty: every page at scale_
    std::vector<std::filesystem::path> pages_;
    std::vector<bool> onDemand_, readFirst_;
    std::unordered_map<std::string, SpriteInfo> sprites_;
};

} // namespace engine
