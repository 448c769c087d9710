#include "engine/world.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace engine {

World::World() {
    seed(1);
}
World::~World() = default;

void World::seed(std::uint64_t s) {
    rng_.reseed(s);
    fxRng_.reseed(s ^ 0x5DEECE66Dull);
}

Sprite World::sprite(const std::string& name) {
    Sprite s = atlas_ ? atlas_->find(name) : nullptr;
    if (!s && atlas_ && missingSprites_.insert(name).second)
        std::fprintf(stderr, "ovra-balloon: the atlas has no sprite '%s'\n", name.c_str());
    return s;
}

void World::trace(nlohmann::ordered_json event) {
    if (!trace_) return;
    nlohmann::ordered_json line;
    line["frame"] = frame_;
    for (auto& [k, v] : event.items())
        line[k] = v;
    trace_->write(line);
}

// --- Instances -------------------------------------------------------------------------------------

void World::adopt(std::unique_ptr<Instance> inst, double px, double py) {
    Instance& ref = *inst;
    ref.world_ = this;
    ref.id_ = nextId_++;
    ref.order_ = nextOrder_++;
    ref.x = ref.xstart = ref.xprevious = px;
    ref.y = ref.ystart = ref.yprevious = py;
    byId_[ref.id_] = &ref;
    instances_.push_back(std::move(inst));
    if (trace_)
        trace({{"event", "create"}, {"type", ref.type()->name}, {"id", ref.id_}, {"x", px}, {"y", py}});
}

Instance& World::createFrom(std::unique_ptr<Instance> inst, double px, double py) {
    Instance& ref = *inst;
    adopt(std::move(inst), px, py);
    ref.onCreate();
    return ref;
}

void World::noteDestroyed(Instance& inst) {
    byId_.erase(inst.id_);
    if (trace_)
        trace({{"event", "destroy"},
               {"type", inst.type()->name},
               {"id", inst.id_},
               {"x", inst.x},
               {"y", inst.y}});
}

Instance* World::find(InstanceId id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

int World::liveCount() const {
    int n = 0;
    for (const auto& p : instances_)
        n += p->destroyed_ ? 0 : 1;
    return n;
}

void World::removeDestroyed() {
    std::erase_if(instances_, [](const std::unique_ptr<Instance>& p) { return p->destroyed_; });
}

// --- Rooms ---------------------------------------------------------------------------------------

void World::start(const RoomDef& first) {
    firstRoom_ = &first;
    enterRoom(first);
}

void World::gotoRoom(const RoomDef& room) {
    pendingRoom_ = &room;
}

void World::leaveRoom(bool keepPersistent) {
    for (std::size_t i = 0, n = instances_.size(); i < n; ++i) {
        Instance* p = instances_[i].get();
        if (!p->destroyed_) p->onRoomEnd();
    }
    // Instances that end with their room are freed without their destroy event.
    for (auto& p : instances_) {
        if (p->destroyed_ || (keepPersistent && p->persistent)) continue;
        p->destroyed_ = true;
        byId_.erase(p->id_);
    }
    removeDestroyed();
}

void World::enterRoom(const RoomDef& room) {
    room_ = &room;
    background_ = Background{};
    if (!room.background.empty()) background_.sprite = sprite(room.background);
    trace({{"event", "room"}, {"name", room.name}});
    // Placed instances are created in the room's order, each with its create event and then its
    // placement settings; room start events come only after every one of them exists.
    for (const auto& p : room.placements) {
        Instance& inst = createFrom(p.make(), p.x, p.y);
        if (p.setup && inst.alive()) p.setup(inst);
    }
    for (std::size_t i = 0, n = instances_.size(); i < n; ++i) {
        Instance* p = instances_[i].get();
        if (!p->destroyed_) p->onRoomStart();
    }
    onRoomStarted();
}

// --- The frame -------------------------------------------------------------------------------------
//
// One frame, always in this order:
//   begin step → alarms → input events → step → motion → outside-room notices → collisions
//   → end step → animation → draw → draw end → overlays → removal of destroyed instances
//   → room change / restart / game end, if one was asked for.
// Motion comes after the step so that speeds set in a step move the instance in the same frame;
// collisions see the moved positions; draw comes after animation so the frame drawn is the
// frame that collisions saw. Destroyed instances leave queries at once but are freed only here
// at the end, so references held during the frame stay valid.
void World::runFrame(const FrameInput& input) {
    ++frame_;
    beginStepPhase();
    alarmPhase();
    inputPhase(input);
    stepPhase();
    motionPhase();
    outsideRoomNotices();
    collisionPhase();
    endStepPhase();
    animationPhase();
    drawPhase();
    removeDestroyed();
    touchTapped_ = false; // between frames, held means down now
    keysTapped_.clear();

    if (endRequested_) {
        for (auto& p : instances_)
            if (!p->destroyed_) p->onGameEnd();
        ended_ = true;
        endRequested_ = false;
        return;
    }
    if (restartRequested_) {
        restartRequested_ = false;
        pendingRoom_ = nullptr;
        leaveRoom(false);
        trace({{"event", "restart"}});
        onRestart();
        if (firstRoom_) enterRoom(*firstRoom_);
        return;
    }
    if (pendingRoom_) {
        const RoomDef* next = pendingRoom_;
        pendingRoom_ = nullptr;
        leaveRoom(true);
        enterRoom(*next);
    }
}

void World::beginStepPhase() {
    eachActive([](Instance& i) {
        i.xprevious = i.x;
        i.yprevious = i.y;
        i.onBeginStep();
    });
}

// Alarms count down once per frame; the one that reaches 0 fires and is off afterwards unless its
// handler sets it again. An alarm set to k therefore fires k frames later. An alarm left at 0 is
// idle, like one at −1.
// Every alarm of every instance is counted down first and the due ones fire afterwards, so an
// alarm that a handler sets in this phase (its own, a higher-numbered one of the same instance,
// or one of an instance further down the list) is not counted down until the next frame. A due
// alarm that an earlier handler of this phase switched off or set again does not fire now.
void World::alarmPhase() {
    static thread_local std::vector<std::pair<Instance*, unsigned>> due;
    due.clear();
    eachActive([](Instance& i) {
        bool armed = false; // most instances have no alarm running: skip them cheaply
        for (int a = 0; a < kAlarmCount; ++a)
            armed |= i.alarm[a] > 0;
        if (!armed) return;
        unsigned bits = 0;
        for (int a = 0; a < kAlarmCount; ++a)
            if (i.alarm[a] > 0 && --i.alarm[a] == 0) bits |= 1u << a;
        if (bits) due.emplace_back(&i, bits);
    });
    for (auto [inst, bits] : due) {
        for (int a = 0; a < kAlarmCount; ++a) {
            if (!inst->alive() || inst->frozen) break;
            if (!(bits & (1u << a)) || inst->alarm[a] != 0) continue;
            inst->alarm[a] = -1;
            inst->onAlarm(a);
        }
    }
}

namespace {
bool hitTest(const Instance& i, double x, double y) {
    return (i.sprite || i.mask) && i.bbox().contains(x, y);
}
} // namespace

// A touch may lie outside the room (on the bars beside it in a wider window): it is held like any
// other, its position is clamped onto the room's edge, and no instance is under it.
void World::moveTouch(double x, double y) {
    const double w = roomWidth(), h = roomHeight();
    touchOnRoom_ = x >= 0 && y >= 0 && x < w && y < h;
    // The last room pixel is as far as a touch reaches: right and bottom edges are exclusive.
    touchX_ = std::clamp(x, 0.0, std::nextafter(w, 0.0));
    touchY_ = std::clamp(y, 0.0, std::nextafter(h, 0.0));
}

void World::inputPhase(const FrameInput& input) {
    using T = InputEvent::Type;
    // While something covers the screen (a room transition), the held touch and keys are still
    // tracked so nothing sticks afterwards, but no instance hears of them.
    const bool blocked = std::any_of(instances_.begin(), instances_.end(), [](const auto& p) {
        return p->blocksInput && !p->destroyed_ && !p->frozen;
    });
    for (const auto& e : input.events) {
        if (blocked && e.type != T::Suspend) {
            if (e.type == T::KeyDown) keysHeld_.insert(e.key);
            if (e.type == T::KeyUp) keysHeld_.erase(e.key);
            if (e.type == T::TouchDown) touchHeld_ = true;
            if (e.type == T::TouchUp) touchHeld_ = false;
            if (e.type != T::KeyDown && e.type != T::KeyUp) moveTouch(e.x, e.y);
            continue;
        }
        switch (e.type) {
        case T::KeyDown:
            if (keysHeld_.insert(e.key).second) {
                keysTapped_.insert(e.key);
                eachActive([&](Instance& i) { i.onKeyPressed(e.key); });
            }
            break;
        case T::KeyUp:
            if (keysHeld_.erase(e.key)) eachActive([&](Instance& i) { i.onKeyReleased(e.key); });
            break;
        case T::TouchDown: {
            touchHeld_ = touchTapped_ = true;
            moveTouch(e.x, e.y);
            const double px = touchX_, py = touchY_;
            if (touchOnRoom_)
                eachActive([&](Instance& i) {
                    if (hitTest(i, px, py)) i.onTouchPressed(px, py);
                });
            eachActive([&](Instance& i) { i.onGlobalTouchPressed(px, py); });
            break;
        }
        case T::TouchUp: {
            touchHeld_ = false;
            moveTouch(e.x, e.y);
            const double px = touchX_, py = touchY_;
            if (touchOnRoom_)
                eachActive([&](Instance& i) {
                    if (hitTest(i, px, py)) i.onTouchReleased(px, py);
                });
            eachActive([&](Instance& i) { i.onGlobalTouchReleased(px, py); });
            break;
        }
        case T::TouchMove:
            moveTouch(e.x, e.y);
            break;
        case T::Suspend:
            trace({{"event", "suspend"}});
            eachActive([](Instance& i) { i.onSystemSuspended(); });
            break;
        }
    }
    if (blocked) return;
    // Keys tapped within this step are held for it too.
    std::vector<int> held(keysHeld_.begin(), keysHeld_.end());
    for (int key : keysTapped_)
        if (!keysHeld_.count(key)) held.insert(std::upper_bound(held.begin(), held.end(), key), key);
    for (int key : held)
        eachActive([key](Instance& i) { i.onKeyHeld(key); });
}

void World::stepPhase() {
    eachActive([](Instance& i) { i.onStep(); });
}

void World::motionPhase() {
    constexpr double kDeg = std::numbers::pi / 180.0;
    eachActive([&](Instance& i) {
        if (i.gravity != 0) {
            i.hspeed += std::cos(i.gravityDirection * kDeg) * i.gravity;
            i.vspeed -= std::sin(i.gravityDirection * kDeg) * i.gravity;
        }
        if (i.friction != 0) {
            const double s = i.speed();
            if (s <= i.friction)
                i.hspeed = i.vspeed = 0;
            else {
                i.hspeed *= (s - i.friction) / s;
                i.vspeed *= (s - i.friction) / s;
            }
        }
        i.x += i.hspeed;
        i.y += i.vspeed;
    });
    if (background_.hspeed != 0) background_.x += background_.hspeed;
}

// An instance is told when its bounding box goes from touching the room to lying wholly outside
// it. One that starts outside (columns and birds are created beyond the right edge and scroll in)
// is not told until it has been inside once, or it would be removed before it ever showed.
void World::outsideRoomNotices() {
    const double w = roomWidth(), h = roomHeight();
    eachActive([&](Instance& i) {
        const Rect b = i.bbox();
        const bool outside = b.right < 0 || b.left > w || b.bottom < 0 || b.top > h;
        if (!outside) {
            i.beenInside_ = true;
        } else if (i.beenInside_) {
            i.beenInside_ = false;
            i.onOutsideRoom();
        }
    });
}

// Collisions are reported on every frame of contact, for each pair where one side registered
// the other's type (or an ancestor of it). Contact is where the drawn shapes touch: the pairs whose
// contact bounds meet are found by a sweep along x, and those with contact masks are then tested
// pixel by pixel (see ContactShape). The pairs are delivered in creation order, so the result
// never depends on the sweep.
void World::collisionPhase() {
    static thread_local std::vector<Contact> found;
    findContacts(found);
    if (contactWatch_) contactWatch_(*this, found);
    for (const Contact& c : found)
        if (c.self->alive() && c.other->alive() && !c.self->frozen && !c.other->frozen)
            c.self->onCollision(*c.other);
}

void World::findContacts(std::vector<Contact>& out) {
    // Candidates stay in creation order; the sweep runs over a compact copy sorted by left edge,
    // and each hit is one integer made of the two creation positions, so sorting hits into
    // delivery order is cheap and never chases pointers.
    struct Cand {
        Instance* inst;
        const TypeInfo* type;
        ContactShape shape;
    };
    struct SweepEntry {
        Rect box;
        std::uint32_t index;
        bool handles;
        bool masked;
    };
    static thread_local std::vector<Cand> cands;
    static thread_local std::vector<SweepEntry> sweep;
    static thread_local std::vector<std::uint64_t> hits;
    out.clear();
    cands.clear();
    sweep.clear();
    hits.clear();
    bool anyHandler = false;
    eachActive([&](Instance& i) {
        if (!i.sprite && !i.mask) return;
        const bool handles = !i.collideTypes_.empty();
        anyHandler = anyHandler || handles;
        const ContactShape shape = i.contactShape();
        sweep.push_back(
            {shape.bounds(), static_cast<std::uint32_t>(cands.size()), handles, shape.mask() != nullptr});
        cands.push_back({&i, i.type(), shape});
    });
    if (!anyHandler) return;
    std::sort(sweep.begin(), sweep.end(),
              [](const SweepEntry& a, const SweepEntry& b) { return a.box.left < b.box.left; });
    auto wants = [](const Cand& a, const Cand& b) {
        for (const TypeInfo* t : a.inst->collideTypes_)
            if (b.type->isA(t)) return true;
        return false;
    };
    const std::size_t n = sweep.size();
    for (std::size_t i = 0; i < n; ++i) {
        const SweepEntry& a = sweep[i];
        for (std::size_t j = i + 1; j < n && sweep[j].box.left < a.box.right; ++j) {
            const SweepEntry& b = sweep[j];
            if (!(a.handles || b.handles) || !a.box.overlaps(b.box)) continue;
            const Cand& ca = cands[a.index];
            const Cand& cb = cands[b.index];
            const bool aWants = a.handles && wants(ca, cb), bWants = b.handles && wants(cb, ca);
            if (!aWants && !bWants) continue;
            // The bounds meet; where there is ink to look at, the ink must meet too.
            if ((a.masked || b.masked) && !ca.shape.touches(cb.shape)) continue;
            if (aWants) hits.push_back(std::uint64_t{a.index} << 32 | b.index);
            if (bWants) hits.push_back(std::uint64_t{b.index} << 32 | a.index);
        }
    }
    std::sort(hits.begin(), hits.end()); // creation order of the handler, then of the other
    for (std::uint64_t h : hits)
        out.push_back({cands[h >> 32].inst, cands[h & 0xFFFFFFFFu].inst});
}

void World::endStepPhase() {
    eachActive([](Instance& i) { i.onEndStep(); });
}

void World::animationPhase() {
    eachActive([](Instance& i) {
        const int n = i.frameCount();
        i.frame += i.animSpeed;
        if (n <= 0) return;
        if (i.frame >= n) {
            i.frame = std::fmod(i.frame, n);
            i.onAnimationEnd();
        } else if (i.frame < 0) {
            i.frame = std::fmod(i.frame, n) + n;
            i.onAnimationEnd();
        }
    });
}

// Higher depth draws first; equal depth in creation order. Draw end runs after every draw.
void World::drawPhase() {
    if (back_.use_count() > 1) back_ = std::make_shared<DisplayList>();
    DisplayList& list = *back_;
    list.clear();
    list.clearColor = room_ ? room_->backgroundColor : colors::black;
    Draw d(list, drawState_, *metrics_);
    if (background_.sprite && background_.visible) {
        double bx = background_.x;
        if (background_.hspeed != 0 && background_.sprite->width > 0) {
            bx = std::fmod(bx, background_.sprite->width);
            if (bx > 0) bx -= background_.sprite->width;
            for (double tx = bx; tx < roomWidth(); tx += background_.sprite->width)
                d.spriteExt(background_.sprite, 0, tx + background_.sprite->originX,
                            background_.sprite->originY, 1, 1, 0, colors::white, 1);
        } else {
            d.spriteExt(background_.sprite, 0, background_.sprite->originX, background_.sprite->originY, 1, 1,
                        0, colors::white, 1);
        }
    }
    static thread_local std::vector<Instance*> order;
    order.clear();
    for (auto& p : instances_)
        if (!p->destroyed_ && !p->frozen && p->visible) order.push_back(p.get());
    auto deeperFirst = [](Instance* a, Instance* b) { return a->depth > b->depth; };
    if (!std::is_sorted(order.begin(), order.end(), deeperFirst)) // usually it already is
        std::stable_sort(order.begin(), order.end(), deeperFirst);
    for (Instance* i : order)
        if (i->alive()) i->onDraw(d);
    for (Instance* i : order)
        if (i->alive()) i->onDrawEnd(d);
    drawOverlays(d);
    std::swap(front_, back_);
}

void World::drawOverlays(Draw& d) {
    if (!debugOverlay) return;
    const DrawState saved = drawState_;
    d.setAlpha(1);
    d.setColor(colors::red);
    int n = 0;
    for (auto& p : instances_) {
        if (p->destroyed_) continue;
        ++n;
        if (p->sprite || p->mask) {
            Rect b = p->bbox();
            d.rect(b.left, b.top, b.right, b.bottom, true);
        }
    }
    if (const Font* f = drawState_.font) {
        d.setFont(f);
        d.setHalign(HAlign::Left);
        d.setValign(VAlign::Top);
        d.setColor(colors::yellow);
        d.text(4, roomHeight() - 20.0,
               "frame " + std::to_string(frame_) + "  instances " + std::to_string(n));
    }
    drawState_ = saved;
}

} // namespace engine
