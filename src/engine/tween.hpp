#pragma once
// Tweens: one numeric property of one instance moved from a start value to an end value over a
// time given in seconds (turned into frames with the room speed), once, along an easing curve.
//
// A tween is a tiny instance of its own. It holds its target by id and looks it up every frame,
// so it never touches an instance that is gone: when the target is destroyed (or ends with its
// room) the tween removes itself. Being an instance, it is frozen with everything else while
// the game is paused, and it ends with its room.
//
// Timing: the start value is written at once, when the tween is made, so the target is drawn
// there in the frame that made it. Each step after that advances one frame; the end value is
// written exactly on the frame the time runs out, and the tween is then removed.
#include <concepts>
#include <functional>
#include <optional>

#include "engine/instance.hpp"
#include "engine/type_info.hpp"

namespace engine {

enum class Ease {
    Linear,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    BackIn,
    BackOut,
    BackInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
    SineIn,
    SineOut,
    SineInOut,
};

// The curve at progress t: ease(e, 0) = 0 and ease(e, 1) = 1 for every curve; t is clamped to
// [0, 1]. Back and elastic curves overshoot between the ends.
double ease(Ease e, double t);

// How a tween reads and writes its property on the (looked-up) target.
struct TweenProperty {
    std::function<double(Instance&)> get;
    std::function<void(Instance&, double)> set;

    // A double member of the target's type or of one of its bases (&Instance::y, &o_panel::yOff).
    template <class T, class C>
    requires std::derived_from<T, C> && std::derived_from<T, Instance>
    static TweenProperty member(double C::*m) {
        return {[m](Instance& i) { return static_cast<T&>(i).*m; },
                [m](Instance& i, double v) { static_cast<T&>(i).*m = v; }};
    }
};

class Tween : public Instance {
    OVRA_OBJECT(Tween, Instance)
public:
    // Moves `prop` of `target` from `from` (nullopt: its value now) to `to` in `seconds`.
    static Tween& start(Instance& target, TweenProperty prop, std::optional<double> from, double to,
                        double seconds, Ease curve = Ease::Linear);

    // The same for a double member: Tween::start(panel, &o_gameOver::y, -50, 132, 1.25, Ease::BackOut).
    template <class T, class C>
    requires std::derived_from<T, C> && std::derived_from<T, Instance>
    static Tween& start(T& target, double C::*m, std::optional<double> from, double to, double seconds,
                        Ease curve = Ease::Linear) {
        return start(static_cast<Instance&>(target), TweenProperty::member<T, C>(m), from, to, seconds,
                     curve);
    }

    // Removes every tween that moves `target` (its property keeps the value it has now).
    static void stopAll(World& world, const Instance& target);

    // Runs once, right after the end value has been written.
    std::function<void(Instance& target)> onFinish;

    InstanceId target() const { return target_; }
    double startValue() const { return from_; }
    double endValue() const { return to_; }
    double durationFrames() const { return frames_; }
    double elapsedFrames() const { return elapsed_; }
    bool finished() const { return done_; }

    void onStep() override;
    void onDraw(Draw&) override {}
    void describe(nlohmann::ordered_json& out) const override;

private:
    InstanceId target_ = 0;
    TweenProperty prop_;
    double from_ = 0, to_ = 0;
    double frames_ = 0, elapsed_ = 0;
    Ease curve_ = Ease::Linear;
    bool done_ = false;
};

} // namespace engine
