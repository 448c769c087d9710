#pragma once
// The purchase window: "Buy?" over the character's name, picture and price, with a Yes and a No
// button below them, which it makes and takes with it. Its reference point is where the shop's
// coming-soon picture stands; the card reaches round it (spr_confirmItem's origin).
#include <string>

#include "startup/game.hpp"

namespace game {

class o_confirmItem : public GameObject {
    OVRA_OBJECT(o_confirmItem, GameObject)
public:
    static constexpr double kDepth = -100;  // over the panels
    static constexpr double kCentreDx = 69; // the card's middle, right of the reference point
    static constexpr double kYesDx = kCentreDx - 40, kNoDx = kCentreDx + 40, kButtonDy = 166;
    static constexpr double kQuestionDy = -10; // "Buy?", its middle line
    static constexpr double kNameDy = 18;      // the name's middle line
    static constexpr double kPictureDy = 62;   // the picture on the card's spotlight
    static constexpr double kPriceDy = 114;    // the price's strip, its middle line
    static constexpr double kPictureScale = 0.8;

    void onCreate() override;
    void onDraw(engine::Draw& d) override;
    void onDestroy() override;
    void describe(nlohmann::ordered_json& out) const override;

    engine::InstanceId conf = 0;   // its Yes button
    engine::InstanceId cancel = 0; // its No button
    // What it asks about, set by the shop when it opens the window.
    std::string itemName;
    int price = 0;
    engine::Sprite picture = nullptr;
};

} // namespace game
