/*
 * Stores the characters of a frame's texts and compares whole frames. Commands hold views into
 * their own list's store, so a copied list must keep every text again, while a moved one takes the
 * blocks along and its views stay good. Comparison stops at the first command that differs.
 */
#include "engine/display_list.hpp"

#include <algorithm>
#include <cstring>

namespace engine {

std::string_view TextStore::keep(std::string_view s) {
    if (s.empty()) return {};
    // The next block with room enough; a text longer than a block gets one of its own size.
    while (block_ < blocks_.size() && used_ + s.size() > blocks_[block_].size) {
        // The rest of the block left behind stays unused until clear: with 4000 of 4096 taken, a
        // text of 200 starts the next block.
        ++block_;
        used_ = 0;
    }
    if (block_ == blocks_.size()) {
        const std::size_t size = std::max(kBlock, s.size());
        blocks_.push_back({std::make_unique<char[]>(size), size});
        used_ = 0;
    }
    char* at = blocks_[block_].chars.get() + used_;
    std::memcpy(at, s.data(), s.size());
    used_ += s.size();
    return {at, s.size()};
}

// The copied commands still view the other list's characters, so each view is replaced before the
// copy is used.
DisplayList::DisplayList(const DisplayList& other)
    : clearColor(other.clearColor), cmds(other.cmds), pictures(other.pictures) {
    for (DrawCmd& c : cmds)
        c.text = texts_.keep(c.text);
}

DisplayList& DisplayList::operator=(const DisplayList& other) {
    if (this == &other) return *this;
    DisplayList copy(other);
    return *this = std::move(copy);
}

const std::shared_ptr<const DisplayList>& DisplayList::pictureHandle(const DrawCmd& c) const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::shared_ptr<const DisplayList> none;
    if (c.kind != DrawKind::Picture || c.picture < 0 || c.picture >= static_cast<int>(pictures.size()))
        return none;
    return pictures[static_cast<std::size_t>(c.picture)];
}

bool DisplayList::moves() const {
    return std::any_of(cmds.begin(), cmds.end(), [](const DrawCmd& c) { return c.dx != 0 || c.dy != 0; });
}

namespace {
// The picture index is left out, as one picture may stand at different places in two lists;
// drawsLike compares the handles instead, so equal frames captured separately count as different.
bool sameCommand(const DrawCmd& a, const DrawCmd& b) {
    return a.kind == b.kind && a.x == b.x && a.y == b.y && a.x2 == b.x2 && a.y2 == b.y2 && a.x3 == b.x3 &&
           a.y3 == b.y3 && a.ox == b.ox && a.oy == b.oy && a.xscale == b.xscale && a.yscale == b.yscale &&
           a.angle == b.angle && a.radius == b.radius && a.width == b.width && a.blur == b.blur &&
           a.dx == b.dx && a.dy == b.dy && a.outline == b.outline && a.color == b.color &&
           a.alpha == b.alpha && a.sprite == b.sprite && a.frame == b.frame && a.font == b.font &&
           a.text == b.text;
}
} // namespace

bool DisplayList::drawsLike(const DisplayList& other) const {
    if (clearColor != other.clearColor || cmds.size() != other.cmds.size()) return false;
    for (std::size_t i = 0; i < cmds.size(); ++i) {
        const DrawCmd& a = cmds[i];
        const DrawCmd& b = other.cmds[i];
        if (!sameCommand(a, b)) return false;
        if (a.kind == DrawKind::Picture && pictureHandle(a) != other.pictureHandle(b)) return false;
    }
    return true;
}

} // namespace engine
