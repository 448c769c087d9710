#pragma once
// The shop screen: a panel for each character for sale (shopOffers(): Umbrella Girl and
// Helicopter), the row of characters to fly
// (with Rocket Man's note while Outer Space is locked), the coin counter, and the purchase window
// that a panel opens. The screen is browsing or confirming a purchase; the back key closes an
// open purchase window first and leaves the shop only from browsing.
#include <vector>

#include "startup/game.hpp"

namespace game {

class o_shopItem;

class o_ctr_shop : public GameObject {
    OVRA_OBJECT(o_ctr_shop, GameObject)
public:
    static constexpr double kPanelY = 120;
    static constexpr double kDefaultX = 60, kDefaultY = 475;
    static constexpr double kRocketX = 150, kRowY = 480;
    static constexpr double kNoteX = 175, kNoteY = 510;

    void onCreate() override;
    void onKeyPressed(int key) override;
    void onDraw(engine::Draw& d) override;
    void describe(nlohmann::ordered_json& out) const override;

    // Where the purchase window and the coming-soon picture stand.
    double windowX() const { return world().roomWidth() / 2.8; }
    double windowY() const { return world().roomHeight() / 2.2; }

    // A panel's tap with enough coins: the window asks to confirm.
    void openConfirmation(o_shopItem& item);
    // Yes: the character is bought, added to the row and selected; the coins are spent in memory
    // (the balance is saved when the next run ends).
    void buy();
    // No, or the back key: the window goes, nothing is bought.
    void closeConfirmation();

    int confirmWindowOpen = 0;
    engine::InstanceId buyingItem = 0;
    std::vector<engine::InstanceId> panels;      // one an offer, in shopOffers() order
    std::vector<engine::InstanceId> rowPictures; // an offer's picture in the row once bought, else 0
    engine::InstanceId charDef = 0, charRocket = 0;
};

} // namespace game
