#include "app/state_dump.hpp"

namespace app {

nlohmann::ordered_json dumpInstance(const engine::Instance& i) {
    nlohmann::ordered_json o;
    o["type"] = i.type()->name;
    o["id"] = i.id();
    o["x"] = i.x;
    o["y"] = i.y;
    const engine::Rect b = i.bbox();
    o["bbox"] = {{"left", b.left}, {"top", b.top}, {"right", b.right}, {"bottom", b.bottom}};
    o["hspeed"] = i.hspeed;
    o["vspeed"] = i.vspeed;
    o["visible"] = i.visible;
    o["alpha"] = i.alpha;
    o["xscale"] = i.xscale;
    o["yscale"] = i.yscale;
    o["sprite"] = i.sprite ? nlohmann::ordered_json(i.sprite->name) : nlohmann::ordered_json();
    o["frame"] = i.frame;
    o["depth"] = i.depth;
    o["alarms"] = i.alarm;
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    i.describe(fields);
    o["fields"] = std::move(fields);
    return o;
}

nlohmann::ordered_json dumpState(game::Game& game) {
    nlohmann::ordered_json out;
    out["frame"] = game.frameNumber();
    out["room"] = game.room() ? nlohmann::ordered_json(game.room()->name) : nlohmann::ordered_json();
    nlohmann::ordered_json global = nlohmann::ordered_json::object();
    game.describeGlobal(global);
    out["global"] = std::move(global);
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    game.describeLevels(levels);
    out["levels"] = std::move(levels);
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // Creation order: the order the engine keeps them in, and the same in every run.
    for (const auto& p : game.instances())
        if (p->alive()) list.push_back(dumpInstance(*p));
    out["instances"] = std::move(list);
    return out;
}

} // namespace app
