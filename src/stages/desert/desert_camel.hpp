#pragma once
// What Desert Town's two camels share: the look of a camel walking up the dune away from us. The
// stage controller moves it; as it climbs it is drawn smaller, it faces the way it walks, and it
// sinks out of sight over the crest (y 400) where the controller takes it away.
#include "stages/scenery/scenery_actor.hpp"

namespace game {

class DesertCamel : public SceneryActor {
    OVRA_OBJECT(DesertCamel, SceneryActor)
public:
    static constexpr double kCrestY = 400; // the dune's crest: the controller removes camels above it
    static constexpr double kFootY = 570;  // where the camels start, at the dune's foot
    static constexpr double kFarScale = 0.55;

    void onDraw(engine::Draw& d) override;

    // The drawn size at height y: full at the dune's foot, kFarScale at its crest.
    static double perspective(double y);
    // The drawn opacity at height y: the last 12 px before the crest hide it behind the dune.
    static double overTheCrest(double y);

protected:
    void stand(const char* spriteName);
};

} // namespace game
