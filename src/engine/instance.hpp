#pragma once
// An instance of an object type: position, motion, sprite state, depth, alarms, and the events it
// reacts to. Every event is a virtual member with an empty default; a derived type that must run
// its parent's handler first calls it explicitly (`o_column01::onStep();`).
#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/contact_shape.hpp"
#include "engine/geometry.hpp"
#include "engine/sprite.hpp"
#include "engine/type_info.hpp"

namespace engine {

class World;
class Draw;

using InstanceId = std::int64_t; // 0 = none
constexpr int kAlarmCount = 12;

class Instance {
public:
    Instance() { alarm.fill(-1); }
    virtual ~Instance() = default;
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    static const TypeInfo* staticType() {
        static const TypeInfo info{"Instance", nullptr};
        return &info;
    }
    virtual const TypeInfo* type() const { return staticType(); }
    template <class T> bool is() const { return type()->isA(T::staticType()); }

    // --- Events -------------------------------------------------------------------------------
    // Creation: runs at once inside create(); the instance takes part from the next frame phase on.
    virtual void onCreate() {}
    // Destruction: runs at once inside destroy(); the instance leaves every query at once and is
    // freed at the end of the frame. Not run when a room change ends the instance.
    virtual void onDestroy() {}
    virtual void onBeginStep() {}
    virtual void onAlarm(int /*n*/) {}
    virtual void onStep() {}
    virtual void onEndStep() {}
    // Every frame of overlap with an instance of a type this one registered with collidesWith().
    virtual void onCollision(Instance& /*other*/) {}
    // Touches (mouse) on this instance's bounding box, and anywhere.
    virtual void onTouchPressed(double /*x*/, double /*y*/) {}
    virtual void onTouchReleased(double /*x*/, double /*y*/) {}
    virtual void onGlobalTouchPressed(double /*x*/, double /*y*/) {}
    virtual void onGlobalTouchReleased(double /*x*/, double /*y*/) {}
    virtual void onKeyPressed(int /*key*/) {}
    virtual void onKeyHeld(int /*key*/) {} // every frame the key is down, the pressing frame included
    virtual void onKeyReleased(int /*key*/) {}
    virtual void onUserEvent(int /*n*/) {}
    virtual void onAnimationEnd() {}
    // The bounding box went from touching the room to lying wholly outside it.
    virtual void onOutsideRoom() {}
    virtual void onRoomStart() {}
    virtual void onRoomEnd() {}
    virtual void onGameEnd() {}
    // The system suspended the game (the window lost focus on a desktop).
    virtual void onSystemSuspended() {}
    // Default: draws the own sprite with the own frame, scales, angle, blend and alpha.
    virtual void onDraw(Draw& d);
    virtual void onDrawEnd(Draw& /*d*/) {}

    // The type's own named fields for state dumps.
    virtual void describe(nlohmann::ordered_json& /*out*/) const {}

    // --- State --------------------------------------------------------------------------------
    double x = 0, y = 0;
    double xstart = 0, ystart = 0;
    double xprevious = 0, yprevious = 0;
    double hspeed = 0, vspeed = 0; // pixels per frame; vspeed > 0 moves down
    double gravity = 0;            // pixels per frame², pulling toward gravityDirection
    double gravityDirection = 270; // degrees, 270 = down
    double friction = 0;           // speed lost per frame

    Sprite sprite = nullptr;
    Sprite mask = nullptr; // collision mask sprite; nullptr = the sprite's own
    double frame = 0;      // sub-image, advanced by animSpeed every frame
    double animSpeed = 1;
    double xscale = 1, yscale = 1, angle = 0, alpha = 1;
    Color blend = colors::white;
    double depth = 0; // higher depth draws first (further back)
    bool visible = true;
    bool persistent = false;  // survives room changes
    bool frozen = false;      // paused: receives no events and draws nothing
    bool blocksInput = false; // while any live, unfrozen instance sets it, input events reach no instance

private:
    bool destroyed_ = false; // beside frozen: every phase reads the two

public:
    std::array<int, kAlarmCount> alarm{};

    // speed and direction are a view of (hspeed, vspeed).
    double speed() const;
    double direction() const;
    void setSpeed(double s);
    void setDirection(double degrees);
    void setMotion(double directionDegrees, double speed);
    // Sets the speed so the instance heads for (px, py) at `speed` pixels per frame.
    void moveTowards(double px, double py, double speed);

    Rect bbox() const; // from the mask rectangle, scaled about the origin
    // The drawn frame as contact sees it (the mask sprite's, if one is set).
    ContactShape contactShape() const;
    // Whether this and `other` touch where their drawings do (see ContactShape).
    bool touches(const Instance& other) const { return contactShape().touches(other.contactShape()); }
    int frameCount() const { return sprite ? sprite->frameCount() : 0; }

    InstanceId id() const { return id_; }
    bool alive() const { return !destroyed_; }
    World& world() const { return *world_; }
    void destroy();

    // Collision handler registration: onCollision is called for overlapping instances of T (or
    // of a type derived from T).
    template <class T> void collidesWith() { collideTypes_.push_back(T::staticType()); }
    const std::vector<const TypeInfo*>& collisionTypes() const { return collideTypes_; }

private:
    friend class World;
    World* world_ = nullptr;
    InstanceId id_ = 0;
    std::uint64_t order_ = 0; // creation order
    std::int64_t born_ = 0;   // the frame it was created in (0: before the first)
    bool beenInside_ = false;       // see World::outsideRoomNotices
    std::uint32_t contactRank_ = 0; // its place among this frame's contact candidates
    Rect keptBox_;                  // bbox() as the outside-room notices took it
    std::vector<const TypeInfo*> collideTypes_;
};

} // namespace engine
