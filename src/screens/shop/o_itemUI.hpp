#pragma once
// A panel of the shop selling one character: its name, its picture and, until it is bought, its
// price. Frame 0 is the panel for sale, frame 1 the panel of a bought character. A tap on a
// panel for sale opens the purchase window when the coins suffice (else the locked sound).
#include <string>

#include "screens/focus/focusable.hpp"
#include "startup/game.hpp"

namespace game {

class o_shopItem;
class o_character;

class o_itemUI : public GameObject, public Focusable {
    OVRA_OBJECT(o_itemUI, GameObject)
public:
    static constexpr double kDepth = 0;
    static constexpr double kPictureDx = 55, kPictureDy = 78; // the picture's place in the panel
    static constexpr double kPictureScale = 0.8;
    static constexpr double kNameDx = 15, kNameDy = 25;
    static constexpr double kNameWidth = 112; // the header's room for the name, a margin each side
    static constexpr double kPriceDx = 40, kPriceDy = 115;

    void onCreate() override;
    // Shows the state of the item: its frame, and its picture in place.
    void onUserEvent(int n) override;
    void onTouchReleased(double px, double py) override;
    void onDraw(engine::Draw& d) override;
    void describe(nlohmann::ordered_json& out) const override;

    bool canFocus() const override;
    engine::Rect focusBox() const override { return bbox(); }
    void pressFocused() override { onTouchReleased(x, y); }
    int focusRank() const override { return 2; } // what is for sale comes first

    engine::InstanceId shopItem = 0; // its item record
    engine::InstanceId charObj = 0;  // its character picture
    std::string itemName;

    o_shopItem* item() const;
    void refresh() { onUserEvent(0); }
};

// A name as one line: its line breaks become spaces ("Umbrella#Girl" reads "Umbrella Girl").
std::string oneLine(std::string_view name);

} // namespace game
