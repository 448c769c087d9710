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
    ref.born_ = frame_;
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
    auto gone = [](const Instance* p) { return p->destroyed_; };
    std::erase_if(drawOrder_, gone);
    std::erase_if(sweep_, [](const SweepEntry& e) { return e.inst->destroyed_; });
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
// collisions see the moved positions (and the bounding boxes the outside-room notices took, when no
// notice was given; nothing else runs between the two); draw comes after animation so the frame drawn is the
// frame that collisions saw. Destroyed instances leave queries at once but are freed only here
// at the end, so references held during the frame stay valid.
void World::runFrame(const FrameInput& delivered) {
    const FrameInput& input = frameInput(delivered);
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
        enterRoom(roomToEnter(*next));
    }
}

void World::setHeldInput(const HeldInput& held) {
    touchHeld_ = held.touch;
    touchOnRoom_ = held.onRoom;
    touchX_ = held.x;
    touchY_ = held.y;
    keysHeld_ = held.keys;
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
namespace {
// An alarm runs while above 0, that is while one less than it (unsigned) has its top bit clear:
// all twelve are tested at once, with no branch (kept out of line, where the compiler tests them
// four at a time).
[[gnu::noinline]] bool anyAlarmRunning(const std::array<int, kAlarmCount>& alarms) {
    unsigned idle = ~0u;
    for (int a : alarms)
        idle &= static_cast<unsigned>(a) - 1u;
    return !(idle >> 31);
}
} // namespace

void World::alarmPhase() {
    static thread_local std::vector<std::pair<Instance*, unsigned>> due;
    due.clear();
    eachActive([](Instance& i) {
        if (!anyAlarmRunning(i.alarm)) return; // most instances have none: skip them cheaply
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
// The boxes are kept for the contact pass that follows, unless a notice was given: its handler
// may have moved anything.
void World::outsideRoomNotices() {
    const double w = roomWidth(), h = roomHeight();
    boxesKept_ = false;
    bool told = false;
    eachActive([&](Instance& i) {
        const Rect b = i.bbox();
        i.keptBox_ = b;
        const bool outside = b.right < 0 || b.left > w || b.bottom < 0 || b.top > h;
        if (!outside) {
            i.beenInside_ = true;
        } else if (i.beenInside_) {
            i.beenInside_ = false;
            told = true;
            i.onOutsideRoom();
        }
    });
    boxesKept_ = !told;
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

} // namespace engine
