#include "stages/effects/o_fadeOut.hpp"

#include <algorithm>

namespace game {

namespace {
// Calls fn for every live instance of the type or of a type derived from it, in creation order.
template <class F> void eachOfType(engine::World& world, const engine::TypeInfo* type, F&& fn) {
    for (const auto& p : world.instances())
        if (p->alive() && p->type()->isA(type)) fn(*p);
}
} // namespace

void o_fadeOut::onCreate() {
    visible = false;
}

void o_fadeOut::onUserEvent(int n) {
    if (n == 0) alarm[0] = 1;
}

void o_fadeOut::onAlarm(int n) {
    if (n != 0) return;
    if (!obj) {
        destroy();
        return;
    }
    engine::Instance* first = nullptr;
    eachOfType(world(), obj, [&](engine::Instance& i) {
        if (!first) first = &i;
    });
    if (!first) return; // nothing left to fade: the fader simply stops working
    if (first->alpha > 0) {
        const double a = std::clamp(first->alpha - kStep, 0.0, 1.0);
        eachOfType(world(), obj, [a](engine::Instance& i) { i.alpha = a; });
        alarm[0] = kPeriod;
    } else {
        eachOfType(world(), obj, [](engine::Instance& i) { i.alpha = 0; });
        destroy();
    }
}

void o_fadeOut::describe(nlohmann::ordered_json& out) const {
    out["obj"] = obj ? nlohmann::ordered_json(std::string(obj->name)) : nlohmann::ordered_json(nullptr);
}

} // namespace game
