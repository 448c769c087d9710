#pragma once
// The fader: fades out every instance of one object type (its derived types included) by 0.07 of
// full opacity every 5 frames, all of them following the first instance, and removes itself once
// they are invisible. From full opacity that takes 15 steps, 75 frames.
#include "startup/game.hpp"

namespace game {

class o_fadeOut : public GameObject {
    OVRA_OBJECT(o_fadeOut, GameObject)
public:
    static constexpr double kStep = 0.07; // opacity taken away per firing
    static constexpr int kPeriod = 5;     // frames between firings

    void onCreate() override;
    void onUserEvent(int n) override; // 0: start fading one frame later
    void onAlarm(int n) override;     // 0: one fading step
    void describe(nlohmann::ordered_json& out) const override;

    const engine::TypeInfo* obj = nullptr; // the type to fade; none until set
};

} // namespace game
