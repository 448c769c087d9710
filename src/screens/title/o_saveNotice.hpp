#pragma once
// A short notice on the title about the settings file: that progress cannot be saved, or that a
// damaged file was kept as a copy (SaveStore::notices). Each notice shows once, on a soft card
// between the logo and the buttons, for a few seconds, then the next one if any; the title
// controller makes it when there is something to tell.
#include <string>

#include "startup/game.hpp"

namespace game {

class o_saveNotice : public GameObject {
    OVRA_OBJECT(o_saveNotice, GameObject)
public:
    static constexpr double kDepth = -1000; // over the title, under its modal windows
    static constexpr double kWidth = 400, kTop = 204, kPadding = 10;
    static constexpr int kFadeIn = 10, kShown = 300, kFadeOut = 15; // frames

    void onCreate() override;
    void onStep() override;
    void onDraw(engine::Draw& d) override;
    void describe(nlohmann::ordered_json& out) const override;

    std::string text; // the notice shown now
    int age = 0;      // frames it has been shown

private:
    bool takeNext(); // false when none is left
};

} // namespace game
