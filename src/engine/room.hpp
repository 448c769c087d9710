#pragma once
// A room: its name, size, speed (logic steps per second), background and the instances placed in
// it, created in the order listed when the room starts.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/instance.hpp"

namespace engine {

struct Placement {
    std::function<std::unique_ptr<Instance>()> make;
    double x = 0, y = 0;
    // Runs right after the instance's create event (per-placement settings of the room).
    std::function<void(Instance&)> setup;
};

struct RoomDef {
    std::string name;
    int width = 480, height = 600;
    int speed = 30;
    std::string background; // sprite name, "" = none
    Color backgroundColor = colors::black;
    std::vector<Placement> placements;

    template <class T> RoomDef& place(double px, double py, std::function<void(T&)> setup = {}) {
        Placement p;
        p.make = [] { return std::make_unique<T>(); };
        p.x = px;
        p.y = py;
        if (setup) p.setup = [setup](Instance& i) { setup(static_cast<T&>(i)); };
        placements.push_back(std::move(p));
        return *this;
    }
};

} // namespace engine
