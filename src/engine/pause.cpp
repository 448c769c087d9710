#include "engine/pause.hpp"

#include <algorithm>

#include "engine/draw.hpp"
#include "engine/world.hpp"

namespace engine {

Pause& Pause::begin(World& world, const PauseOptions& options, Exempt exempt) {
    if (Pause* running = current(world)) return *running;
    // The picture is the frame the player saw last, taken before anything changes.
    std::shared_ptr<const DisplayList> picture = world.lastFrame();
    Pause& p = world.create<Pause>(0, 0);
    p.options_ = options;
    p.depth = options.depth;
    p.picture_ = std::move(picture);
    for (const auto& inst : world.instances()) {
        Instance& i = *inst;
        if (&i == &p || !i.alive() || i.frozen) continue;
        if (exempt && exempt(i)) continue;
        i.frozen = true;
        p.frozenIds_.push_back(i.id());
    }
    return p;
}

Pause& Pause::begin(World& world, const PauseOptions& options, std::initializer_list<const TypeInfo*> types) {
    std::vector<const TypeInfo*> list(types);
    return begin(world, options, [list](const Instance& i) {
        return std::any_of(list.begin(), list.end(), [&](const TypeInfo* t) { return i.type()->isA(t); });
    });
}

void Pause::end(World& world) {
    if (Pause* p = current(world)) {
        p->unfreeze();
        p->destroy();
    }
}

Pause* Pause::current(World& world) {
    return world.first<Pause>();
}

double Pause::fade() const {
    if (options_.fadeFrames <= 0) return 1;
    return std::min(1.0, t_ / options_.fadeFrames);
}

void Pause::unfreeze() {
    for (InstanceId id : frozenIds_)
        if (Instance* i = world().find(id)) i->frozen = false;
    frozenIds_.clear();
    picture_.reset();
}

void Pause::onBeginStep() {
    t_ += 1;
}

// A room change while paused: what the pause froze must not stay frozen in the next room
// (persistent instances go on living there).
void Pause::onRoomEnd() {
    unfreeze();
}

void Pause::onDraw(Draw& d) {
    if (!picture_) return;
    const double w = world().roomWidth(), h = world().roomHeight();
    const DrawStateGuard keep(d, DrawStateGuard::kColorAlpha);
    // The picture's own clear colour first, so the live background never shows through it.
    d.setColor(picture_->clearColor);
    d.setAlpha(1);
    d.rect(0, 0, w, h, false);
    d.picture(picture_, 0, 0, blur(), 1);
    if (options_.overlay && overlayAlpha() > 0) {
        d.setColor(options_.overlayColor);
        d.setAlpha(overlayAlpha());
        d.rect(0, 0, w, h, false);
    }
}

void Pause::describe(nlohmann::ordered_json& out) const {
    out["fade"] = fade();
    out["frozen"] = frozenIds_.size();
}

} // namespace engine
