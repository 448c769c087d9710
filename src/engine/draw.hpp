#pragma once
// The drawing API of draw events. It keeps a current colour, alpha, font and alignment between
// calls, for the whole frame, as the game expects: a colour set in one draw event is still the
// colour of the next text drawn anywhere that sets none of its own. Every call appends commands
// to the frame's display list.
#include <string_view>

#include "engine/display_list.hpp"
#include "engine/text_layout.hpp"

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct DrawState {
    Color color = colors::white;
    double alpha = 1;
    const Font* font = nullptr;
    HAlign halign = HAlign::Left;
    VAlign valign = VAlign::Top;
};

class Draw {
public:
    Draw(DisplayList& list, DrawState& state, FontMetrics& metrics)
        : list_(list), state_(state), measure_(metrics) {}

    // Current state
    const DrawState& state() const { return state_; }
    void setColor(Color c) { state_.color = c; }
    Color color() const { return state_.color; }
    void setAlpha(double a) { state_.alpha = a; }
    double alpha() const { return state_.alpha; }
    void setFont(const Font* f) { state_.font = f; }
    const Font* font() const { return state_.font; }
    void setHalign(HAlign h) { state_.halign = h; }
    void setValign(VAlign v) { state_.valign = v; }
    HAlign halign() const { return state_.halign; }
    VAlign valign() const { return state_.valign; }

    // Sprites: `sprite` uses the current alpha and no blend; `spriteExt` gives everything.
    void sprite(Sprite s, double frame, double x, double y);
    void spriteExt(Sprite s, double frame, double x, double y, double xscale, double yscale, double angle,
                   Color blend, double alpha);

    // Text in the current font, colour, alpha and alignment; "#" breaks lines.
    void text(double x, double y, std::string_view str);
    // Wrapped to `maxWidth` (< 0: no wrap); `lineSep` < 0 uses the font's line height.
    void textExt(double x, double y, std::string_view str, double lineSep, double maxWidth);
    void textTransformed(double x, double y, std::string_view str, double xscale, double yscale,
                         double angle);

    // Shapes in the current colour and alpha.
    void rect(double x1, double y1, double x2, double y2, bool outline);
    void roundRect(double x1, double y1, double x2, double y2, double radius, bool outline);
    void triangle(double x1, double y1, double x2, double y2, double x3, double y3, bool outline);
    void line(double x1, double y1, double x2, double y2, double width = 1);
    void circle(double x, double y, double radius, bool outline);
    // A captured frame, e.g. the picture under the pause overlay.
    void picture(std::shared_ptr<const DisplayList> pic, double x, double y, double blur, double alpha);

    // The motion every command drawn from now on carries (DrawCmd::dx, dy): the world sets it to
    // each instance's last step before the instance draws, and back to none after.
    void setMotion(double dx, double dy) { dx_ = dx, dy_ = dy; }
    double motionX() const { return dx_; }
    double motionY() const { return dy_; }

    // Measuring in the current font
    double textWidth(std::string_view str) const { return measure_.width(state_.font, str); }
    double textHeight(std::string_view str) const { return measure_.height(state_.font, str); }
    const TextMeasure& measure() const { return measure_; }

    DisplayList& list() { return list_; }

private:
    void emitLines(double x, double y, const std::vector<std::string>& lines, double lineSep, double xscale,
                   double yscale, double angle);

    DrawCmd& add(DrawKind kind);

    DisplayList& list_;
    DrawState& state_;
    TextMeasure measure_;
    double dx_ = 0, dy_ = 0;
};

// Saves parts of the drawing state and puts them back when it goes out of scope, so a draw event
// that sets its own colour, alpha, font or alignment leaves the frame's state as it found it. The
// parts it keeps are named, because some draws pass a part on on purpose (a colour set for the
// next text drawn).
class DrawStateGuard {
public:
    enum Part : unsigned {
        kColor = 1,
        kAlpha = 2,
        kFont = 4,
        kAlign = 8, // both alignments
        kColorAlpha = kColor | kAlpha,
        kTextStyle = kFont | kAlign,
        kAll = kColor | kAlpha | kFont | kAlign,
    };
    explicit DrawStateGuard(Draw& d, unsigned parts = kAll) : d_(d), saved_(d.state()), parts_(parts) {}
    ~DrawStateGuard() {
        if (parts_ & kColor) d_.setColor(saved_.color);
        if (parts_ & kAlpha) d_.setAlpha(saved_.alpha);
        if (parts_ & kFont) d_.setFont(saved_.font);
        if (parts_ & kAlign) d_.setHalign(saved_.halign), d_.setValign(saved_.valign);
    }
    DrawStateGuard(const DrawStateGuard&) = delete;
    DrawStateGuard& operator=(const DrawStateGuard&) = delete;

private:
    Draw& d_;
    const DrawState saved_;
    const unsigned parts_;
};

} // namespace engine
