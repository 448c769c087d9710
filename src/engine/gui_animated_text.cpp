/*
 * Keeps two back-and-forth values, a size and an opacity, and draws centred text with them. Each
 * step advances both values and the age; drawing only reads them, except that it takes the
 * starting points itself when no step has done so yet. setSwings clears started_, so the next step
 * or draw picks new starting points, while the age runs on and a finished pop-in is not replayed.
 */
#include "engine/gui_animated_text.hpp"

#include <algorithm>
#include <vector>

#include "engine/text_layout.hpp"

namespace engine {

namespace {

// Moves `v` by `speed` in direction `dir`, turning at either bound.
void swing(double& v, double& dir, double lo, double hi, double speed) {
    // Without speed or room to move, the value is only held within the bounds, sorted first
    // because std::clamp needs the lower one first.
    if (speed <= 0 || hi <= lo) {
        v = std::clamp(v, std::min(lo, hi), std::max(lo, hi));
        return;
    }
    v += dir * speed;
    // An overshoot is cut to the bound, not reflected: 1.2 plus 0.1 under a top of 1.25 gives
    // 1.25, and the next step 1.15.
    if (v >= hi) v = hi, dir = -1;
    if (v <= lo) v = lo, dir = 1;
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ')
            ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ')
            ++j;
        // Trailing spaces leave j equal to i; the test keeps an empty word out.
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

} // namespace

void GuiAnimatedText::setSwings(double sMin, double sMax, double sSpeed, double aMin, double aMax,
                                double aSpeed) {
    scaleMin = sMin, scaleMax = sMax, scaleSpeed = sSpeed;
    alphaMin = aMin, alphaMax = aMax, alphaSpeed = aSpeed;
    started_ = false; // pick the new starting points on the next step
}

void GuiAnimatedText::begin() {
    started_ = true;
    scale_ = std::clamp(1.0, std::min(scaleMin, scaleMax), std::max(scaleMin, scaleMax));
    scaleDir_ = 1;
    swingAlpha_ = alphaSpeed > 0 ? alphaMax : std::clamp(1.0, alphaMin, std::max(alphaMin, alphaMax));
    alphaDir_ = -1;
}

void GuiAnimatedText::onStep() {
    if (!started_) begin();
    if (!animated) return;
    age_ += 1;
    swing(scale_, scaleDir_, scaleMin, scaleMax, scaleSpeed);
    swing(swingAlpha_, alphaDir_, alphaMin, alphaMax, alphaSpeed);
}

double GuiAnimatedText::wordScale(int i) const {
    double s = scale_;
    // Mirrors the size within its range: between 1 and 1.2, a size of 1.05 becomes 1.15.
    if (alternateWords && i % 2 == 1) s = scaleMin + scaleMax - scale_;
    if (popInFrames > 0 && age_ < popInFrames) s *= ease(Ease::BackOut, age_ / popInFrames);
    return s;
}

double GuiAnimatedText::textAlpha() const {
    return alpha * swingAlpha_;
}

void GuiAnimatedText::onDraw(Draw& d) {
    if (!started_) begin();
    if (text.empty() || !font) return;
    DrawStateGuard guard(d);
    d.setFont(font);
    d.setColor(textColor);
    d.setAlpha(textAlpha());
    d.setHalign(HAlign::Center);
    d.setValign(VAlign::Middle);
    const TextMeasure& m = d.measure();
    const std::vector<std::string> lines = splitLines(text);
    const double lh = m.lineHeight(font);
    // Centres the block of lines: two lines of height 20 around 100 start at 80, with their
    // centres at 90 and 110.
    const double top = centreY() - lh * static_cast<double>(lines.size()) / 2;
    // Runs on across lines, so after a line of three words the next line starts in the opposite
    // phase.
    int wordIndex = 0;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const std::string& line = lines[li];
        const double cy = top + lh * (static_cast<double>(li) + 0.5);
        const double left = centreX() - m.lineWidth(font, line) / 2;
        if (!alternateWords) {
            const double s = wordScale(0);
            d.textTransformed(centreX(), cy, line, s, s, 0);
            continue;
        }
        // Each word grows and shrinks about its own centre, where it stands in the unscaled line.
        std::size_t from = 0;
        for (const std::string& w : words(line)) {
            // Searching from the end of the previous word finds the right one when a word repeats:
            // in "go to go" the second "go" is found at 6, not 0.
            const std::size_t at = line.find(w, from);
            from = at + w.size();
            const double wx = left + m.lineWidth(font, line.substr(0, at)) + m.lineWidth(font, w) / 2;
            const double s = wordScale(wordIndex++);
            d.textTransformed(wx, cy, w, s, s, 0);
        }
    }
}

void GuiAnimatedText::describe(nlohmann::ordered_json& out) const {
    GuiControl::describe(out);
    out["text"] = text;
    out["animated"] = animated;
    out["scale"] = scale_;
    out["scaleDir"] = scaleDir_; // where each swing goes next: 1 up, -1 down
    out["textAlpha"] = textAlpha();
    out["alphaDir"] = alphaDir_;
    out["age"] = age_; // animated steps so far: the pop-in's progress
}

} // namespace engine
