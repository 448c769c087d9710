#include "screens/focus/focusable.hpp"

#include <algorithm>
#include <vector>

#include "engine/instance.hpp"

namespace game {

namespace {

// A thread's own list: each world lives on the thread that made it, and so do its instances.
std::vector<Focusable*>& controls() {
    thread_local std::vector<Focusable*> made;
    return made;
}

} // namespace

Focusable::Focusable() {
    controls().push_back(this);
}

Focusable::~Focusable() {
    std::vector<Focusable*>& made = controls();
    // Freed controls are mostly the latest made (a room's, at its end): look from the back.
    const auto at = std::find(made.rbegin(), made.rend(), this);
    if (at != made.rend()) made.erase(std::next(at).base());
}

engine::Instance& Focusable::instance() const {
    if (!instance_) instance_ = dynamic_cast<engine::Instance*>(const_cast<Focusable*>(this));
    return *instance_;
}

bool Focusable::liveIn(const engine::World& world) const {
    const engine::Instance& i = instance();
    // An instance has its id from the moment a world adopts it.
    return i.id() != 0 && &i.world() == &world && i.alive() && !i.frozen;
}

std::span<Focusable* const> madeControls() {
    return controls();
}

} // namespace game
