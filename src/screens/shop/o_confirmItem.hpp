#pragma once
// The purchase window: "Buy?" with a Yes and a No button, which it makes and takes with it.
#include "startup/game.hpp"

namespace game {

class o_confirmItem : public GameObject {
    OVRA_OBJECT(o_confirmItem, GameObject)
public:
    static constexpr double kDepth = -100; // over the panels
    static constexpr double kYesDx = 35, kNoDx = 100, kButtonDy = 90;
    static constexpr double kTextDx = 50, kTextDy = 60;

    void onCreate() override;
    void onDraw(engine::Draw& d) override;
    void onDestroy() override;
    void describe(nlohmann::ordered_json& out) const override;

    engine::InstanceId conf = 0;   // its Yes button
    engine::InstanceId cancel = 0; // its No button
};

} // namespace game
