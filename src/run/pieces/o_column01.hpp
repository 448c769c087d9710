#pragma once
// A column piece: the base of every sword, spear, lightsaber and fire-ring half. A piece enters
// the passage list, scrolls left with the game, bobs once play has warmed up, shrinks or grows
// with the "shorter" power-up, dims after it has been passed and removes itself once it has left
// the room on the left. Pieces handle no contact: the balloon detects its own contact with them.
#include "startup/game.hpp"

namespace game {

class o_column01 : public GameObject {
    OVRA_OBJECT(o_column01, GameObject)
public:
    void onCreate() override;
    void onStep() override;
    void onAlarm(int n) override;
    void onOutsideRoom() override;
    void onDestroy() override;
    void onRoomEnd() override;
    void describe(nlohmann::ordered_json& out) const override;

    // Whether this piece still keeps the column top-up waiting: its box meets the room's bottom
    // edge (y = bottom) anywhere right of x = left, beyond the right edge too. A column's bottom
    // piece reaches down past that edge, so a new column comes once the newest bottom piece has
    // scrolled left of x = left.
    virtual bool holdsTopUp(double left, double bottom) const;

    int passed = 0;         // 1 once the balloon has passed this piece's column
    int alphaInitated = 0;  // 1 once the passed-fade has started
    double oriY = 0;        // centre line of the bobbing
    double maxMove = 5;     // bobbing half-range, pixels
    double obstSpeed = 0.8; // bobbing speed, pixels per frame
    int goDown = 1, goUp = 0;

protected:
    // The scroll speed of this frame: one faster while the "faster" power-up runs; while the help
    // shows, the speed the help set stays.
    void applyScrollSpeed();
};

} // namespace game
