#include "engine/floating_message.hpp"

#include <algorithm>

#include "engine/draw.hpp"
#include "engine/world.hpp"

namespace engine {

FloatingMessage& FloatingMessage::show(World& world, double px, double py, std::string text,
                                       const Options& options) {
    FloatingMessage& m = world.create<FloatingMessage>(px, py);
    m.text = std::move(text);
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
    if (alpha <= 1e-9) {
        alpha = 0;
        destroy();
        return;
    }
    // Wholly outside the room: nobody can see it any more.
    const TextMeasure m = world().measure();
    const double w = m.width(options.font, text) / 2 + options.outlineThickness;
    const double h = m.height(options.font, text) / 2 + options.outlineThickness;
    if (x + w < 0 || x - w > world().roomWidth() || y + h < 0 || y - h > world().roomHeight()) destroy();
}

void FloatingMessage::onDraw(Draw& d) {
    if (!options.font || text.empty() || alpha <= 0) return;
    const DrawStateGuard keep(d);
    d.setFont(options.font);
    d.setHalign(HAlign::Center);
    d.setValign(VAlign::Middle);
    d.setAlpha(alpha);
    if (options.outline && options.outlineThickness > 0) {
        const double t = options.outlineThickness;
        d.setColor(options.outlineColor);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (dx != 0 || dy != 0) d.text(x + dx * t, y + dy * t, text);
    }
    d.setColor(options.color);
    d.text(x, y, text);
}

void FloatingMessage::describe(nlohmann::ordered_json& out) const {
    out["text"] = text;
    out["age"] = age_;
}

} // namespace engine
