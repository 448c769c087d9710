#include "stages/desert/o_ctr_desert.hpp"

#include <array>

#include "stages/desert/o_L_camel.hpp"
#include "stages/desert/o_R_camel.hpp"
#include "stages/desert/o_flower.hpp"
#include "stages/desert/o_hotair.hpp"
#include "stages/desert/o_hotair2.hpp"
#include "stages/desert/o_kidsPlaying.hpp"
#include "stages/desert/still_pictures.hpp"
#include "stages/percent_chance.hpp"

namespace game {

namespace {
// The tree's blossoms, over its crown.
constexpr std::array<std::array<double, 2>, 7> kFlowers{
    {{280, 255}, {300, 280}, {320, 250}, {350, 260}, {380, 265}, {380, 290}, {400, 255}}};
} // namespace

void o_ctr_desert::onCreate() {
    visible = false;
    const bool tree = chance().chance(0.5);
    if (tree) {
        const o_desert_tree& t = place<o_desert_tree>(336, 453);
        if (percent_chance(chance(), 70))
            for (const auto& [fx, fy] : kFlowers)
                place<o_flower>(fx, fy).depth = t.depth - 1;
    }
    if (chance().chance(0.5)) place<o_kidsPlaying>(195, 407);

    cloudSlotAt(1, 150, 200, kCommonClouds, true);
    cloudSlotAt(2, 150, 200, kCommonClouds, true);
    startClouds();

    // Without the tree the sky over the town has three balloons instead.
    if (!tree) {
        const int ax = chance().integer(340, 355); // x first, then y: arguments have no set order
        o_hotair& a = place<o_hotair>(ax, chance().integer(140, 155));
        a.animSpeed = 0.01;
        o_hotair2& b = place<o_hotair2>(245, 160);
        b.animSpeed = 0.005;
        o_hotair3& c = place<o_hotair3>(210, 270);
        c.animSpeed = 0.005;
        hotair1 = a.id(), hotair2 = b.id(), hotair3 = c.id();
    }
    placeCamel();
}

// One camel a run, from the left (slow) or the right (quicker); both climb the dune.
void o_ctr_desert::placeCamel() {
    DesertCamel* camel = nullptr;
    if (chance().chance(0.5)) {
        camel = &place<o_L_camel>(85, 564);
        camel->hspeed = 0.3;
    } else {
        camel = &place<o_R_camel>(380, 574);
        camel->hspeed = -0.7;
    }
    camel->vspeed = -0.6;
    camel->animSpeed = 0.1;
    camelInst = camel->id();
}

// Near the crest a right camel turns to walk right along it; over the crest it is gone.
void o_ctr_desert::stageStep() {
    DesertCamel* camel = camelInst ? game().find<DesertCamel>(camelInst) : nullptr;
    if (!camel) {
        camelInst = 0;
        return;
    }
    if (camel->is<o_R_camel>() && camel->y < kCamelTurnY) camel->hspeed = 0.7;
    if (camel->y < kCamelRemoveY) {
        camel->destroy();
        camelInst = 0;
    }
}

void o_ctr_desert::stageDescribe(nlohmann::ordered_json& out) const {
    out["helpShown"] = helpShown;
    out["camelInst"] = camelInst;
    out["hotair1"] = hotair1;
    out["hotair2"] = hotair2;
    out["hotair3"] = hotair3;
}

} // namespace game
