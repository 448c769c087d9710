#include "screens/focus/o_keyFocus.hpp"

#include <cmath>
#include <numbers>

#include "engine/pause.hpp"
#include "save/preferences.hpp"
#include "screens/focus/focusable.hpp"
#include "startup/rooms.hpp"
#include "startup/state/run_vars.hpp"

namespace game {

namespace {

// The world's controls that can take the focus now, in the order they were made: those of an
// open window alone when `windowOnly`.
template <class F> void eachCandidate(const engine::World& world, bool windowOnly, F&& fn) {
    for (Focusable* f : madeControls())
        if (f->liveIn(world) && f->canFocus() && (!windowOnly || f->inWindow())) fn(*f);
}

double centreX(const engine::Rect& r) {
    return (r.left + r.right) / 2;
}
double centreY(const engine::Rect& r) {
    return (r.top + r.bottom) / 2;
}

constexpr engine::Color kRingOuter{255, 255, 255};
constexpr engine::Color kRingInner{255, 196, 0};

} // namespace

o_keyFocus* keyFocus(Game& game) {
    return game.first<o_keyFocus>();
}

bool o_keyFocus::active() const {
    const engine::RoomDef* room = world().room();
    if (room == &rm_start() || room == &rm_levels() || room == &rm_shop() || room == &rm_credits() ||
        room == &rm_settings() || room == &rm_leaderboard() || room == &rm_achievements())
        return true;
    // In a run the arrows steer; the paused screen, the menus of its end and the continue offer
    // take the keys.
    const RunVars& s = runVars(g());
    return room == &rm_game() && (s.isGameOver == 1 || s.levelCompleted == 1 || s.isInContinueMode == 1 ||
                                  engine::Pause::paused(world()));
}

bool o_keyFocus::windowOpen() const {
    for (const Focusable* f : madeControls())
        if (f->liveIn(world()) && f->inWindow() && f->canFocus()) return true;
    return false;
}

Focusable* o_keyFocus::focusedControl() const {
    if (focusedId == 0) return nullptr;
    for (Focusable* f : madeControls()) {
        if (f->instance().id() != focusedId || !f->liveIn(world())) continue;
        return f->canFocus() && (f->inWindow() || !windowOpen()) ? f : nullptr;
    }
    return nullptr;
}

engine::Instance* o_keyFocus::focused() const {
    Focusable* f = focusedControl();
    return f ? &f->instance() : nullptr;
}

// The room's highest-ranked control, the one nearest the top-left corner among equals (the first
// made on a tie).
void o_keyFocus::focusDefault() {
    const Focusable* best = nullptr;
    int bestRank = 0;
    double bestCorner = 0;
    eachCandidate(world(), windowOpen(), [&](const Focusable& f) {
        const engine::Rect b = f.focusBox();
        const int rank = f.focusRank();
        const double corner = b.top + b.left;
        if (!best || rank > bestRank || (rank == bestRank && corner < bestCorner))
            best = &f, bestRank = rank, bestCorner = corner;
    });
    focusedId = best ? best->instance().id() : 0;
}

bool o_keyFocus::putBack(std::string_view value, bool apply) {
    if (value != "0" && value != "1") return false;
    if (apply) keyboard = value == "1";
    return true;
}

void o_keyFocus::onRoomStart() {
    focusedId = 0; // the controls of the room left are gone; a keyboard player starts on the first
}

void o_keyFocus::onStep() {
    ringPhase += 1;
    if (keyboard && active() && !focused()) focusDefault();
}

// The control in the arrow's direction (within 45 degrees of it) whose centre is nearest, a
// sideways step counting double, so the focus goes along rows and columns before it goes across.
// Up and Down look at everything above or below, not only within 45 degrees (so Up from the top
// control of a column reaches a way back in the corner, and Down from there the column's top);
// with nothing that way the focus stays.
void o_keyFocus::move(int key) {
    const Focusable* from = focusedControl();
    if (!from) return focusDefault();
    double dx = 0, dy = 0;
    if (key == engine::keys::Left) dx = -1;
    if (key == engine::keys::Right) dx = 1;
    if (key == engine::keys::Up) dy = -1;
    if (key == engine::keys::Down) dy = 1;
    const engine::Rect a = from->focusBox();
    const Focusable* best = nullptr;
    double bestScore = 0;
    eachCandidate(world(), windowOpen(), [&](const Focusable& f) {
        if (&f == from) return;
        const engine::Rect b = f.focusBox();
        const double vx = centreX(b) - centreX(a), vy = centreY(b) - centreY(a);
        const double ahead = vx * dx + vy * dy;
        const double aside = std::abs(vx * dy - vy * dx);
        if (ahead < 1 || (dy == 0 && aside > ahead)) return;
        const double score = ahead + 2 * aside;
        if (!best || score < bestScore) best = &f, bestScore = score;
    });
    if (best) focusedId = best->instance().id();
}

void o_keyFocus::onKeyPressed(int key) {
    using namespace engine::keys;
    if (!active()) return;
    const bool arrow = key == Left || key == Right || key == Up || key == Down;
    if (!arrow && key != Enter && key != Space) return;
    const bool wasShown = keyboard && focused();
    keyboard = true;
    if (!wasShown) return focusDefault(); // the first key only shows where the focus is
    Focusable* f = focusedControl();
    if (key == Enter || key == Space) return f->pressFocused();
    if (!f->focusKey(key)) move(key);
}

void o_keyFocus::onGlobalTouchPressed(double, double) {
    keyboard = false;
}

// A rounded ring a little outside the control: white with a warm inner line, glowing softly
// (steady when the player asked for less flashing).
void o_keyFocus::onDrawEnd(engine::Draw& d) {
    if (!active() || !ringShown()) return;
    const engine::Rect b = focusedControl()->focusBox();
    const double gap = kRingGap;
    const double x1 = b.left - gap, y1 = b.top - gap, x2 = b.right + gap, y2 = b.bottom + gap;
    // Round controls get a round ring, the others a rounded box.
    const double w = x2 - x1, h = y2 - y1;
    const double radius = std::abs(w - h) < 8 ? std::min(w, h) / 2 : 16;
    const double glow = game().preferences().reducedFlashing
                            ? 1
                            : 0.75 + 0.25 * std::sin(ringPhase * 2 * std::numbers::pi / 40);
    const engine::DrawStateGuard keep(d, engine::DrawStateGuard::kColorAlpha);
    d.setAlpha(0.7 * glow);
    d.setColor(engine::Color{20, 50, 110});
    for (double k = 1; k <= 2; ++k)
        d.roundRect(x1 - k, y1 - k, x2 + k, y2 + k, radius + k, true);
    d.setAlpha(glow);
    d.setColor(kRingOuter);
    for (double k = 0; k < 3; ++k)
        d.roundRect(x1 + k, y1 + k, x2 - k, y2 - k, radius - k, true);
    d.setColor(kRingInner);
    d.roundRect(x1 + 3, y1 + 3, x2 - 3, y2 - 3, radius - 3, true);
}

void o_keyFocus::describe(nlohmann::ordered_json& out) const {
    out["focusedId"] = focusedId;
    out["keyboard"] = keyboard;
}

} // namespace game
