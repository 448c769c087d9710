#pragma once
// Room transitions: going to a room through a covering effect. The old room goes on running and
// drawing while the effect closes over it; once the screen is fully covered the room changes
// (World::gotoRoom, so at the end of that frame), and the effect then opens over the new room.
//
// The effect is a persistent instance drawn in front of everything: it draws in its draw-end
// event at the lowest depth, so it comes after every other draw and draw end. While it runs it
// blocks input, so a tap cannot reach either room while the screen is covered (or half covered).
// A second request while one runs is ignored: the room changes exactly once.
#include "engine/geometry.hpp"
#include "engine/instance.hpp"
#include "engine/room.hpp"
#include "engine/type_info.hpp"

namespace engine {

class World;

enum class TransitionEffect {
    Fade,  // the screen fades to a colour and back
    Slide, // a panel of the colour slides in from the right and on out to the left
    Iris,  // a circle closes on the centre of the screen and opens again
};
constexpr int kTransitionEffectCount = 3;

class Transition : public Instance {
    OVRA_OBJECT(Transition, Instance)
public:
    // Goes to `room` through `effect`, covering in `frames` / 2 frames and uncovering in as many.
    // Returns the running transition (the earlier one when a transition is already under way).
    static Transition& goToRoomWith(World& world, const RoomDef& room, TransitionEffect effect,
                                    double frames = 30, Color color = colors::black);
    static bool running(World& world);

    enum class Phase { Covering, Uncovering };
    Phase phase() const { return phase_; }
    TransitionEffect effect() const { return effect_; }
    const RoomDef* destination() const { return room_; }
    // How much of the screen the effect covers now, 0 (none) to 1 (all).
    double coverage() const;

    void onBeginStep() override;
    void onRoomStart() override;
    void onDraw(Draw&) override {}
    void onDrawEnd(Draw& d) override;
    void describe(nlohmann::ordered_json& out) const override;

private:
    const RoomDef* room_ = nullptr;
    TransitionEffect effect_ = TransitionEffect::Fade;
    Color color_ = colors::black;
    double half_ = 15; // frames of each half
    double t_ = 0;     // frames into the current half
    Phase phase_ = Phase::Covering;
    bool asked_ = false; // the room change has been asked for
};

} // namespace engine
