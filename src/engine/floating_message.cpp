#include "engine/floating_message.hpp"

#include <algorithm>

#include "engine/draw.hpp"
#include "engine/world.hpp"

namespace engine {

FloatingMessage& FloatingMessage::show(World& world, double px, double py, std::string text,
                                       const Options& options) {
    FloatingMessage& m = world.create<FloatingMessage>(px, py);
    m.text = std::move(text);
    // Copies the struct but only the pointer to the font, so the font must outlive the message.
    m.options = options;
    m.depth = options.depth;
    m.setMotion(options.direction, options.speed);
    m.gravity = options.gravity;
    m.gravityDirection = options.gravityDirection;
    m.alpha = 1;
    return m;
}

void FloatingMessage::onStep() {
    ++age_;
    alpha = 1 - kFadePerFrame * age_;
    // The tolerance catches a tiny remainder of 1 - 0.01 * 100, so step 100 is the one that
    // removes it.
    if (alpha <= 1e-9) {
        alpha = 0;
        destroy();
        return;
    }
    // Wholly outside the room: nobody can see it any more.
    const TextMeasure m = world().measure();
    const double w = m.width(options.font, text) / 2 + options.outlineThickness;
    const double h = m.height(options.font, text) / 2 + options.outlineThickness;
    // The strict comparisons keep a message that just touches an edge.
    if (x + w < 0 || x - w > world().roomWidth() || y + h < 0 || y - h > world().roomHeight()) destroy();
}

void FloatingMessage::onDraw(Draw& d) {
    if (!options.font || text.empty() || alpha <= 0) return;
    const DrawStateGuard keep(d);
    d.setFont(options.font);
    d.setHalign(HAlign::Center);
    d.setValign(VAlign::Middle);
    d.setAlpha(alpha);
    const bool outlined = options.outline && options.outlineThickness > 0;
    if (outlined) {
        const double t = options.outlineThickness;
        d.setColor(options.outlineColor);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (dx != 0 || dy != 0) d.text(x + dx * t, y + dy * t, text);
    }
    // The eight outline copies overlap under the letters, so there they are nearly opaque however
    // far the message has faded: a fill at the message's own opacity would show mostly that dark
    // ink through it (yellow reads olive, orange brown). The fill stays at full strength for the
    // first half of the fade and then fades twice as fast, so it keeps its own colour and goes in
    // the same frame as the outline.
    d.setAlpha(outlined ? std::min(1.0, 2 * alpha) : alpha);
    d.setColor(options.color);
    d.text(x, y, text);
}

void FloatingMessage::describe(nlohmann::ordered_json& out) const {
    out["text"] = text;
    out["age"] = age_;
}

} // namespace engine
