// The engine's frame loop: phase order, alarms, queries, collisions, outside-room notices, rooms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.hpp"

using namespace engine;

namespace {

std::vector<std::string>* gLog = nullptr;
void note(const std::string& s) {
    if (gLog) gLog->push_back(s);
}

SpriteInfo box(double w, double h, bool centred = false) {
    SpriteInfo s;
    s.name = "box";
    s.width = w, s.height = h;
    s.originX = centred ? w / 2 : 0, s.originY = centred ? h / 2 : 0;
    s.mask = {0, 0, w, h};
    s.frames.resize(4);
    return s;
}

class Logger : public Instance {
    OVRA_OBJECT(Logger, Instance)
public:
    void onCreate() override { note("create"); }
    void onBeginStep() override { note("begin"); }
    void onAlarm(int n) override { note("alarm" + std::to_string(n)); }
    void onKeyPressed(int) override { note("key"); }
    void onStep() override { note("step y=" + std::to_string(static_cast<int>(y))); }
    void onEndStep() override { note("end y=" + std::to_string(static_cast<int>(y))); }
    void onAnimationEnd() override { note("animend"); }
    void onDraw(Draw&) override { note("draw"); }
    void onDrawEnd(Draw&) override { note("drawend"); }
    void onRoomStart() override { note("roomstart"); }
    void onRoomEnd() override { note("roomend"); }
};

class Base : public Instance {
    OVRA_OBJECT(Base, Instance)
};
class Derived : public Base {
    OVRA_OBJECT(Derived, Base)
};
class Other : public Instance {
    OVRA_OBJECT(Other, Instance)
};

class Hitter : public Instance {
    OVRA_OBJECT(Hitter, Instance)
public:
    Hitter() { collidesWith<Base>(); }
    void onCollision(Instance& o) override { hits.push_back(o.id()); }
    std::vector<InstanceId> hits;
};

class Test : public ::testing::Test {
protected:
    void SetUp() override { gLog = &log; }
    void TearDown() override { gLog = nullptr; }
    void frame(FrameInput in = {}) { w.runFrame(in); }
    std::vector<std::string> log;
    World w;
    RoomDef room;
};

} // namespace

TEST_F(Test, PhasesRunInTheEngineOrder) {
    w.start(room);
    SpriteInfo s = box(10, 10);
    s.frames.resize(1); // one frame: the animation wraps every frame
    auto& i = w.create<Logger>(0, 100);
    i.sprite = &s;
    i.vspeed = 5;
    i.alarm[2] = 1;
    log.clear();
    FrameInput in;
    in.events.push_back({InputEvent::Type::KeyDown, 0, 0, keys::Down});
    frame(in);
    // Motion lands between step and end step; the alarm fires before input and step.
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "alarm2", "key", "step y=100", "end y=105", "animend",
                                             "draw", "drawend"}));
}

TEST_F(Test, CreatedDuringAPhaseJoinsFromTheNextPhase) {
    class Spawner : public Instance {
        OVRA_OBJECT(Spawner, Instance)
    public:
        void onStep() override {
            if (!spawned) world().create<Logger>(0, 0), spawned = true;
        }
        bool spawned = false;
    };
    w.start(room);
    w.create<Spawner>(0, 0);
    frame();
    // Created in the step: its create runs at once, it skips the rest of the step phase but
    // takes part in end step and drawing of the same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"create", "end y=0", "draw", "drawend"}));
}

TEST_F(Test, Alarms) {
    class Alarmed : public Instance {
        OVRA_OBJECT(Alarmed, Instance)
    public:
        void onAlarm(int n) override {
            fired.push_back({n, world().frameNumber()});
            if (n == 1 && rearm-- > 0) alarm[1] = 3;
            if (n == 2) destroy();
        }
        std::vector<std::pair<int, std::int64_t>> fired;
        int rearm = 2;
        std::vector<int>* died = nullptr;
        void onDestroy() override {
            if (died) *died = {fired.back().first};
        }
    };
    w.start(room);
    auto& a = w.create<Alarmed>(0, 0);
    a.alarm[0] = 4;  // fires 4 frames later
    a.alarm[1] = 1;  // re-armed twice in its own handler
    a.alarm[5] = -1; // off
    a.alarm[6] = 2;
    a.alarm[6] = -1; // switched off again before it fires
    for (int f = 0; f < 12; ++f)
        frame();
    EXPECT_EQ(a.fired, (std::vector<std::pair<int, std::int64_t>>{{1, 1}, {0, 4}, {1, 4}, {1, 7}}));

    // Destroyed inside its own alarm: later alarms of that frame don't fire, no crash.
    std::vector<int> died;
    auto& b = w.create<Alarmed>(0, 0);
    b.died = &died;
    b.alarm[2] = 1;
    b.alarm[3] = 1;
    const InstanceId bid = b.id();
    frame();
    EXPECT_EQ(died, std::vector<int>{2}); // alarm 3 never fired
    EXPECT_EQ(w.find(bid), nullptr);
    frame(); // freed at the end of the frame it died in; the world goes on
}

// A handler that sets an alarm, its own instance's next one or another instance's, starts the
// count from the next frame: set to k, it fires k frames later.
TEST_F(Test, AnAlarmSetInAnotherAlarmsHandlerFiresItsFramesLater) {
    class Chained : public Instance {
        OVRA_OBJECT(Chained, Instance)
    public:
        void onAlarm(int n) override {
            fired.push_back({n, world().frameNumber()});
            if (n == 0) alarm[1] = 1;
            if (n == 0 && other) other->alarm[4] = 2;
            if (n == 1) alarm[10] = 1;
            if (n == 1 && other) other->alarm[3] = -1; // due this frame, switched off first
        }
        std::vector<std::pair<int, std::int64_t>> fired;
        Chained* other = nullptr;
    };
    w.start(room);
    auto& a = w.create<Chained>(0, 0);
    auto& b = w.create<Chained>(0, 0);
    a.other = &b;
    a.alarm[0] = 2;
    b.alarm[3] = 3;
    for (int f = 0; f < 8; ++f)
        frame();
    EXPECT_EQ(a.fired, (std::vector<std::pair<int, std::int64_t>>{{0, 2}, {1, 3}, {10, 4}}));
    EXPECT_EQ(b.fired, (std::vector<std::pair<int, std::int64_t>>{{4, 4}}));
}

TEST_F(Test, QueriesOnAParentIncludeDerivedTypes) {
    w.start(room);
    auto& base = w.create<Base>(10, 0);
    auto& derived = w.create<Derived>(50, 0);
    w.create<Other>(0, 0);
    EXPECT_EQ(w.count<Base>(), 2);
    EXPECT_EQ(w.count<Derived>(), 1);
    EXPECT_EQ(w.count<Instance>(), 3);
    EXPECT_EQ(w.nearest<Base>(45, 0), &derived);
    EXPECT_EQ(w.nearest<Base>(0, 0), &base);
    EXPECT_EQ(w.find<Derived>(base.id()), nullptr);
    EXPECT_EQ(w.find<Base>(derived.id()), &derived);
    derived.destroy();
    // Gone from queries at once, although freed only at the frame's end.
    EXPECT_EQ(w.count<Base>(), 1);
    EXPECT_FALSE(w.exists<Derived>());
    EXPECT_EQ(w.find(derived.id()), nullptr);
}

TEST_F(Test, CollisionsAreReportedOnEveryFrameOfOverlap) {
    w.start(room);
    SpriteInfo s = box(10, 10);
    auto& h = w.create<Hitter>(0, 0);
    h.sprite = &s;
    auto& target = w.create<Derived>(30, 0); // derived from the registered type
    target.sprite = &s;
    target.hspeed = -5;
    auto& other = w.create<Other>(0, 0); // overlapping, but no handler for it
    other.sprite = &s;
    // x after each frame: 25, 20, 15, 10 (edges touch: no overlap), 5, 0, -5, -10 (edge), -15
    for (int f = 0; f < 9; ++f)
        frame();
    EXPECT_EQ(h.hits.size(), 3u); // one report for each of the three frames of overlap
    for (auto id : h.hits)
        EXPECT_EQ(id, target.id());
}

// Contact follows the ink: two round sprites whose boxes overlap at the corners do not touch
// until their drawings do; the same holds for the room's test of a place meeting another.
TEST_F(Test, ContactIsWhereTheDrawingsTouch) {
    w.start(room);
    SpriteInfo round = box(20, 20);
    round.contact.push_back(ContactMask::drawn(
        0, 0, 20, 20, [](int x, int y) { return (x - 9.5) * (x - 9.5) + (y - 9.5) * (y - 9.5) <= 100; }));
    auto& h = w.create<Hitter>(0, 0);
    h.sprite = &round;
    auto& target = w.create<Derived>(17, 17); // corner to corner: the boxes overlap by 3 px
    target.sprite = &round;
    frame();
    EXPECT_TRUE(h.bbox().overlaps(target.bbox()));
    EXPECT_TRUE(h.hits.empty());
    EXPECT_EQ(w.meeting<Derived>(h.contactShape()), nullptr) << "4 px of sky between the rims";
    target.x = 16, target.y = 13;
    target.hspeed = -3; // moves in the frame, to (13, 13): contact is tested where it then stands
    frame();
    EXPECT_EQ(h.hits.size(), 1u);
    EXPECT_EQ(w.meeting<Derived>(h.contactShape()), &target);
    EXPECT_EQ(w.meeting<Hitter>(h.contactShape(), &h), nullptr) << "the asking instance is left out";
}

TEST_F(Test, OutsideRoomNoticeOnlyAfterHavingBeenInside) {
    class Leaver : public Instance {
        OVRA_OBJECT(Leaver, Instance)
    public:
        void onOutsideRoom() override { ++outside; }
        int outside = 0;
    };
    room.width = 100, room.height = 100;
    w.start(room);
    SpriteInfo s = box(10, 10);
    auto& late = w.create<Leaver>(150, 50); // starts outside, scrolls in, then out again
    late.sprite = &s;
    late.hspeed = -10;
    auto& away = w.create<Leaver>(150, 50); // starts outside and moves away: never told
    away.sprite = &s;
    away.hspeed = 10;
    for (int f = 0; f < 4; ++f)
        frame();
    EXPECT_EQ(late.outside, 0); // x 110: still outside, never been inside
    for (int f = 0; f < 12; ++f)
        frame();
    EXPECT_EQ(late.outside, 0); // inside now (x 0..100 region)
    for (int f = 0; f < 10; ++f)
        frame();
    EXPECT_EQ(late.outside, 1); // left on the left, told exactly once
    EXPECT_EQ(away.outside, 0);
}

TEST_F(Test, RoomChangeEndsTheOldRoomBeforeTheNewRoomsCreatesThenRoomStarts) {
    RoomDef next;
    next.name = "next";
    next.place<Logger>(1, 1).place<Logger>(2, 2);
    w.start(room);
    auto& keep = w.create<Logger>(0, 0);
    keep.persistent = true;
    w.create<Logger>(0, 0);
    log.clear();
    w.gotoRoom(next);
    EXPECT_EQ(w.room(), &room); // not before the frame ends
    frame();
    std::vector<std::string> tail(log.end() - 7, log.end());
    // The persistent instance also gets the new room's start.
    EXPECT_EQ(tail, (std::vector<std::string>{"roomend", "roomend", "create", "create", "roomstart",
                                              "roomstart", "roomstart"}));
    EXPECT_EQ(w.room(), &next);
    EXPECT_EQ(w.count<Logger>(), 3); // the persistent one and the two placed
}

TEST_F(Test, DrawingIsDeepestFirstThenCreationOrder) {
    class Marker : public Instance {
        OVRA_OBJECT(Marker, Instance)
    public:
        void onDraw(Draw& d) override { d.circle(depth, order, 1, false); }
        double order = 0;
    };
    w.start(room);
    for (auto [dep, ord] : {std::pair{0.0, 1.0}, {10.0, 2.0}, {0.0, 3.0}, {-5.0, 4.0}}) {
        auto& m = w.create<Marker>(0, 0);
        m.depth = dep;
        m.order = ord;
    }
    frame();
    std::vector<double> seen;
    for (const auto& c : w.displayList().cmds)
        seen.push_back(c.y);
    EXPECT_EQ(seen, (std::vector<double>{2, 1, 3, 4}));
}

TEST(Random, ReproducibleFromASeedAndWithinBounds) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const int x = a.integer(1, 6);
        EXPECT_EQ(x, b.integer(1, 6));
        EXPECT_GE(x, 1);
        EXPECT_LE(x, 6);
        const double r = a.real(-2, 3);
        EXPECT_EQ(r, b.real(-2, 3));
        EXPECT_GE(r, -2);
        EXPECT_LT(r, 3);
        differs = differs || c.integer(1, 6) != x;
    }
    EXPECT_TRUE(differs);
    // Every face of the die comes up, both ends included.
    Random d(7);
    std::vector<int> seen(3);
    for (int i = 0; i < 300; ++i)
        seen[static_cast<std::size_t>(d.integer(0, 2))]++;
    for (int n : seen)
        EXPECT_GT(n, 60);
}

// --- Input ---------------------------------------------------------------------------------------

namespace {

InputEvent touch(InputEvent::Type t, double x = 100, double y = 100) {
    InputEvent e;
    e.type = t;
    e.x = x, e.y = y;
    return e;
}
InputEvent keyEvent(InputEvent::Type t, int key) {
    InputEvent e;
    e.type = t;
    e.key = key;
    return e;
}

// Notes in its step whether the touch and the Down key are held, and what reaches it.
class Holder : public Instance {
    OVRA_OBJECT(Holder, Instance)
public:
    void onStep() override {
        touchSeen.push_back(world().touchHeld());
        keySeen.push_back(world().keyHeld(keys::Down));
    }
    void onKeyHeld(int key) override { heldCalls += key == keys::Down; }
    void onTouchPressed(double, double) override { note("pressed"); }
    void onTouchReleased(double, double) override { note("released"); }
    void onGlobalTouchPressed(double x, double y) override {
        note("global pressed " + std::to_string(static_cast<int>(x)) + "," +
             std::to_string(static_cast<int>(y)));
    }
    std::vector<bool> touchSeen, keySeen;
    int heldCalls = 0;
};

} // namespace

// A press and release within one step count as a hold of that step, just as a press held for
// exactly one step does; releasing and pressing again within a step is held all through.
TEST_F(Test, APressSeenDuringAStepIsHeldForThatStep) {
    using T = InputEvent::Type;
    struct Case {
        const char* name;
        std::vector<std::vector<InputEvent>> frames;
        std::vector<bool> touch, key;
    };
    const std::vector<Case> cases = {
        {"touch held for one step", {{touch(T::TouchDown)}, {touch(T::TouchUp)}, {}}, {1, 0, 0}, {0, 0, 0}},
        {"touch tapped in one step",
         {{touch(T::TouchDown), touch(T::TouchUp)}, {}, {}},
         {1, 0, 0},
         {0, 0, 0}},
        {"key held for one step",
         {{keyEvent(T::KeyDown, keys::Down)}, {keyEvent(T::KeyUp, keys::Down)}, {}},
         {0, 0, 0},
         {1, 0, 0}},
        {"key tapped in one step",
         {{keyEvent(T::KeyDown, keys::Down), keyEvent(T::KeyUp, keys::Down)}, {}, {}},
         {0, 0, 0},
         {1, 0, 0}},
        {"released and pressed again in one step",
         {{touch(T::TouchDown)}, {touch(T::TouchUp), touch(T::TouchDown)}, {touch(T::TouchUp)}},
         {1, 1, 0},
         {0, 0, 0}},
    };
    for (const Case& c : cases) {
        World world;
        world.start(room);
        auto& h = world.create<Holder>(0, 0);
        for (const auto& events : c.frames)
            world.runFrame(FrameInput{events});
        EXPECT_EQ(h.touchSeen, c.touch) << c.name;
        EXPECT_EQ(h.keySeen, c.key) << c.name;
        EXPECT_EQ(h.heldCalls, c.key.front() ? 1 : 0) << c.name; // the key-held event too, once
        EXPECT_FALSE(world.touchHeld()) << c.name;               // between frames: what is down now
    }
}

TEST_F(Test, ATouchOutsideTheRoomIsHeldClampedOntoTheEdgeAndOverNothing) {
    using T = InputEvent::Type;
    w.start(room);
    SpriteInfo s = box(40, 40);
    auto& h = w.create<Holder>(0, 280); // its box holds the room's left edge
    h.sprite = &s;
    frame(FrameInput{{touch(T::TouchDown, -25, 300)}}); // on the bar left of the room
    EXPECT_TRUE(w.touchHeld());
    EXPECT_FALSE(w.touchOnRoom());
    EXPECT_EQ(w.touchX(), 0);
    EXPECT_EQ(w.touchY(), 300);
    frame(FrameInput{{touch(T::TouchUp, 700, 900)}});
    EXPECT_GT(w.touchX(), 479.99);
    EXPECT_LT(w.touchY(), 600);
    frame(FrameInput{{touch(T::TouchDown, 0, 300), touch(T::TouchUp, 0, 300)}}); // on the room
    EXPECT_TRUE(w.touchOnRoom());
    EXPECT_EQ(log, (std::vector<std::string>{"global pressed 0,300", "pressed", "global pressed 0,300",
                                             "released"}));
}
