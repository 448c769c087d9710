/*
 * Feeds points into the run's score and draws speech boxes. showScore stores the new total first,
 * then hands that same total to the records and to the score display, which counts toward it.
 * draw_messagebox measures the wrapped text, places the box, then paints pointer, frame, fill and
 * text in that order, so later shapes cover earlier ones.
 */
#include "screens/hud/hud.hpp"

#include <algorithm>
#include <cmath>

#include "engine/world.hpp"
#include "screens/hud/score_display.hpp"
#include "startup/game.hpp"
#include "startup/records/records_keeper.hpp"
#include "startup/state/run_vars.hpp"

namespace game {

void showScore(Game& game, double points) {
    RunVars& s = runVars(game.state());
    s._score = addCount(s._score, countOf(points));
    game.records().scored(s._score);
    if (o_scoreDisplay* display = game.first<o_scoreDisplay>()) {
        // The new step also paces whatever the display still had to count from earlier points; -1
        // takes the 0.2 step too.
        display->step = points == 1 ? 1 : 0.2;
        display->setTarget(s._score);
    }
}

void scoreDisplayPulse(Game& game, double strength, int frames) {
    game.forEach<o_scoreDisplay>([&](o_scoreDisplay& d) { d.setPulse(strength, frames); });
}

bool draw_messagebox(engine::Draw& d, Game& game, std::string_view text, double width, double p,
                     const engine::Instance* anchor, engine::Color back, bool forceBelow) {
    if (!anchor || !anchor->alive() || text.empty()) return true;
    const double roomW = game.roomWidth();
    const double ax = anchor->x, ay = anchor->y;
    const double spriteH = anchor->sprite ? anchor->sprite->height : 0;
    const double h = d.measure().lineHeight(d.font()) *
                     static_cast<double>(d.measure().wrap(d.font(), text, width).size());

    double x0 = ax;
    double y0 = ay - 4 * p - spriteH - h;
    x0 -= std::max(0.0, x0 + width + 4 * p - roomW); // the frame ends one padding before the right edge

    // With p 10, a 40-pixel sprite and 20 pixels of text, an anchor at y 100 gives y0 = 0 and the
    // box stays above; at y 99 it gives -1, and the box moves below to y0 = 159.
    if (y0 < 0 || forceBelow) {
        y0 = ay + spriteH + 2 * p;
        d.triangle(ax, ay + spriteH * 0.5 + 5, ax - p, y0 - p + 1, ax + p, y0 - p + 1, false);
    } else {
        d.triangle(ax, ay - spriteH * 0.5 - 5, ax + p, y0 + h + 2 * p - 1, ax - p, y0 + h + 2 * p - 1, false);
    }

    // The frame in the caller's colour, then the fill in the back colour inside it.
    const engine::Color frame = d.color();
    d.roundRect(x0 - p, y0 - p, x0 + width + 3 * p, y0 + h + 3 * p, p, false);
    d.setColor(back);
    d.rect(x0, y0, x0 + width + 2 * p, y0 + h + 2 * p, false);
    // The text is drawn in the caller's colour, which also stays set after the return.
    d.setColor(frame);

    const engine::DrawStateGuard keep(d, engine::DrawStateGuard::kAlign);
    d.setHalign(engine::HAlign::Center);
    d.setValign(engine::VAlign::Top);
    d.textExt(x0 + p + width / 2, y0 + p, text, -1, width);
    return false;
}

} // namespace game
