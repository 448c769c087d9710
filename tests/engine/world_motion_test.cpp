// What the world hands a window for drawing between steps, and the orders it keeps from frame to
// frame: every draw command carries its instance's step motion unless the instance jumped; the
// draw order and the contacts' delivery order, kept and re-sorted incrementally, stay exactly
// what a full sort each frame gives, over many frames of a crowd that moves, changes depth, comes
// and goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/world.hpp"

using namespace engine;

namespace {

SpriteInfo square(double size) {
    SpriteInfo s;
    s.name = "square";
    s.width = s.height = size;
    s.originX = s.originY = size / 2;
    s.mask = {0, 0, size, size};
    s.frames.resize(1);
    return s;
}
SpriteInfo gSquare = square(20);

struct WorldMotion : ::testing::Test {
    World w;
    RoomDef room;
    void SetUp() override { w.start(room); }
    const DrawCmd& only() {
        EXPECT_EQ(w.displayList().cmds.size(), 1u);
        return w.displayList().cmds.front();
    }
};

// Moves by its speed and, in its own step, by a push besides (as code that places it does).
class Stepper : public Instance {
    OVRA_OBJECT(Stepper, Instance)
public:
    Stepper() { sprite = &gSquare; }
    double pushX = 0, pushY = 0;
    void onStep() override { x += pushX, y += pushY; }
};

// Makes instances in its step, as the game's controllers do.
class Spawner : public Instance {
    OVRA_OBJECT(Spawner, Instance)
public:
    void onStep() override {
        if (make) make();
        make = nullptr;
    }
    std::function<void()> make;
};

TEST_F(WorldMotion, MotionIsTheStepsMoveAndNoneForAJump) {
    struct Case {
        const char* what;
        double hspeed, vspeed, pushX, pushY;
        double dx, dy; // expected on the command
    };
    const Case cases[] = {
        {"moving at its speed", 4, -3, 0, 0, 4, -3},
        {"standing still", 0, 0, 0, 0, 0, 0},
        {"carried a few pixels by its step", 0, 0, 6, 2, 6, 2},
        {"wrapped round the room", -4, 0, 480, 0, 0, 0},
        {"teleported", 0, 0, 0, -300, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.destroyAll<Stepper>();
        Stepper* made = nullptr;
        Spawner& spawner = w.create<Spawner>(0, 0);
        spawner.make = [&] {
            made = &w.create<Stepper>(200, 300);
            made->hspeed = c.hspeed, made->vspeed = c.vspeed;
        };
        w.runFrame({}); // created in its step: it moves in this frame already
        spawner.destroy();
        ASSERT_NE(made, nullptr);
        Stepper& s = *made;
        EXPECT_EQ(only().dx, 0) << "created in this frame: drawn where it is";
        EXPECT_EQ(only().dy, 0);
        s.pushX = c.pushX, s.pushY = c.pushY;
        w.runFrame({});
        EXPECT_DOUBLE_EQ(only().dx, c.dx);
        EXPECT_DOUBLE_EQ(only().dy, c.dy);
        // At the frame's own moment the command is exactly where the instance is.
        EXPECT_EQ(atMoment(only(), 1).x, s.x);
        EXPECT_DOUBLE_EQ(atMoment(only(), 0).x, s.x - c.dx);
    }
}

// A crowd that moves through itself, changes depth, is created and destroyed, with handlers on
// some of them: the world's orders are compared, frame by frame, with a full sort of the same
// instances.
class Crowd : public Instance {
    OVRA_OBJECT(Crowd, Instance)
public:
    Crowd() {
        sprite = &gSquare;
        collidesWith<Crowd>();
    }
    void onCollision(Instance& o) override { (*contacts).emplace_back(id(), o.id()); }
    void onDraw(Draw& d) override {
        (*drawn).push_back(id());
        Instance::onDraw(d);
    }
    std::vector<std::pair<InstanceId, InstanceId>>* contacts = nullptr;
    std::vector<InstanceId>* drawn = nullptr;
};

TEST_F(WorldMotion, IncrementalOrdersMatchAFullSortEveryFrame) {
    std::vector<std::pair<InstanceId, InstanceId>> contacts;
    std::vector<InstanceId> drawn;
    Random& r = w.random();
    auto spawn = [&] {
        Crowd& c = w.create<Crowd>(r.real(0, 200), r.real(0, 200));
        c.contacts = &contacts, c.drawn = &drawn;
        c.setMotion(r.real(0, 360), r.real(0.5, 6));
        c.depth = r.integer(0, 3);
    };
    for (int i = 0; i < 60; ++i)
        spawn();
    for (int frame = 0; frame < 300; ++frame) {
        // Changes between frames: a few die, a few are born, some change depth, some bounce.
        std::vector<Crowd*> all;
        w.forEach<Crowd>([&](Crowd& c) { all.push_back(&c); });
        for (Crowd* c : all) {
            if (r.chance(0.02))
                c->destroy();
            else if (r.chance(0.05))
                c->depth = r.integer(0, 3);
            if (c->x < 0 || c->x > 200) c->hspeed = -c->hspeed;
            if (c->y < 0 || c->y > 200) c->vspeed = -c->vspeed;
        }
        for (int k = r.integer(0, 2); k > 0; --k)
            spawn();

        // The expected orders, by brute force over the instances as they will be seen.
        std::vector<Crowd*> live;
        w.forEach<Crowd>([&](Crowd& c) { live.push_back(&c); });
        contacts.clear();
        drawn.clear();
        w.runFrame({});

        std::vector<Crowd*> byDepth = live;
        std::stable_sort(byDepth.begin(), byDepth.end(),
                         [](Crowd* a, Crowd* b) { return a->depth > b->depth; });
        std::vector<InstanceId> wantDrawn;
        for (Crowd* c : byDepth)
            wantDrawn.push_back(c->id());
        ASSERT_EQ(drawn, wantDrawn) << "frame " << frame;

        std::vector<std::pair<InstanceId, InstanceId>> wantContacts;
        for (Crowd* a : live)
            for (Crowd* b : live)
                if (a != b && a->bbox().overlaps(b->bbox())) wantContacts.emplace_back(a->id(), b->id());
        ASSERT_EQ(contacts, wantContacts) << "frame " << frame;
    }
}

} // namespace
