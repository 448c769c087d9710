#pragma once
// What one frame draws, in order. Draw events write commands here and never touch the screen;
// a backend renders the list, and tests read it (positions, texts, colours) without pixels.
//
// Commands are plain data: once a frame's list has grown to the frame's size, filling and
// clearing it allocates and frees nothing. A text command's characters live in the list's own
// text store, a picture command's captured frame in the list's pictures.
#include <cstddef>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/font.hpp"
#include "engine/geometry.hpp"
#include "engine/sprite.hpp"

namespace engine {

struct DisplayList;

enum class DrawKind {
    Sprite,    // sprite frame at (x, y) with scales, angle, blend colour, alpha
    Text,      // one line of text; (x, y) is the anchor, (ox, oy) the line's top-left from it, unscaled
    Rect,      // (x, y)-(x2, y2)
    RoundRect, // (x, y)-(x2, y2), corner radius `radius`
    Triangle,  // (x, y), (x2, y2), (x3, y3)
    Line,      // (x, y)-(x2, y2), `width` pixels wide
    Circle,    // centre (x, y), radius `radius`
    Picture,   // a captured frame (the list's pictures[picture]) at (x, y), blurred by `blur` pixels
};

struct DrawCmd {
    double x = 0, y = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
    double ox = 0, oy = 0;
    double xscale = 1, yscale = 1, angle = 0; // angle in degrees counter-clockwise
    double radius = 0, width = 1, blur = 0;
    // How far the instance that drew the command moved in the logic step that made this frame,
    // in room pixels; zero for what stood still or jumped (see World::drawPhase). A window showing
    // a moment between two steps draws the command back along it (see atMoment).
    double dx = 0, dy = 0;
    double alpha = 1;
    Sprite sprite = nullptr;
    const Font* font = nullptr;
    std::string_view text; // characters in the text store of the list that holds the command
    DrawKind kind = DrawKind::Sprite;
    int frame = 0;
    int picture = -1; // index into that list's pictures; −1: none
    Color color = colors::white;
    bool outline = false;
};
static_assert(std::is_trivially_copyable_v<DrawCmd> && std::is_trivially_destructible_v<DrawCmd>);

// The command as it stands at `stepFraction` of the way from the previous logic step (0) to the
// one that drew it (1): moved back by the part of its last step's motion not yet made. At 1 it is
// the command itself, exactly.
inline DrawCmd atMoment(const DrawCmd& c, double stepFraction) {
    DrawCmd m = c;
    if (stepFraction >= 1 || (c.dx == 0 && c.dy == 0)) return m;
    const double bx = (1 - stepFraction) * c.dx, by = (1 - stepFraction) * c.dy;
    m.x -= bx, m.y -= by, m.x2 -= bx, m.y2 -= by, m.x3 -= bx, m.y3 -= by;
    return m;
}

// The characters of a list's text commands, in blocks that never move: a view handed out stays
// valid until the store is cleared, however much is added after it.
class TextStore {
public:
    std::string_view keep(std::string_view s);
    // Forgets every text; the blocks are kept for the next frame.
    void clear() { block_ = used_ = 0; }

private:
    static constexpr std::size_t kBlock = 4096;
    struct Block {
        std::unique_ptr<char[]> chars;
        std::size_t size = 0;
    };
    std::vector<Block> blocks_;
    std::size_t block_ = 0, used_ = 0; // where the next text goes
};

struct DisplayList {
    Color clearColor = colors::black;
    std::vector<DrawCmd> cmds;
    // Captured frames drawn by picture commands (the pause overlay's picture of the game).
    std::vector<std::shared_ptr<const DisplayList>> pictures;

    DisplayList() = default;
    // A copy keeps texts of its own.
    DisplayList(const DisplayList& other);
    DisplayList& operator=(const DisplayList& other);
    DisplayList(DisplayList&&) noexcept = default;
    DisplayList& operator=(DisplayList&&) noexcept = default;

    // Copies `s` into the list's text store; the view lives as long as the list, until clear().
    std::string_view keepText(std::string_view s) { return texts_.keep(s); }
    // The captured frame a picture command draws; nullptr for any other command.
    const DisplayList* pictureOf(const DrawCmd& c) const { return pictureHandle(c).get(); }
    const std::shared_ptr<const DisplayList>& pictureHandle(const DrawCmd& c) const;
    // Whether anything in the frame moved in its step: only then does a moment between two steps
    // look different from the step itself.
    bool moves() const;
    // The same commands, texts and pictures: drawn, the two would look alike at every moment.
    bool drawsLike(const DisplayList& other) const;
    void clear() {
        cmds.clear();
        pictures.clear();
        texts_.clear();
    }

private:
    TextStore texts_;
};

} // namespace engine
