#pragma once
// Mountain Village's fire rings: a ring is two halves at one point, the top half above the hole
// and the bottom half below it; the balloon flies through the hole. The flames flicker, the ring
// is drawn over the balloon once the balloon is through it, and it vanishes during the extra stage.
#include "run/pieces/o_column01.hpp"

namespace game {

class o_fireRing : public o_column01 {
    OVRA_OBJECT(o_fireRing, o_column01)
public:
    void onCreate() override;
    void onStep() override;
    void onAlarm(int n) override;
    void describe(nlohmann::ordered_json& out) const override;

    // Rings hang in mid-air and never reach the room's bottom edge, so a ring holds the top-up
    // by its horizontal span alone: the next ring comes once the newest one has scrolled left of
    // x = left, exactly as with columns. Testing the bottom edge would find no ring at all and
    // queue a new ring every 10 frames beyond the right edge without end; this way at most one
    // ring waits there.
    bool holdsTopUp(double left, double bottom) const override;

    double alphaMin = 0.6, alphaMax = 1, alphaStep = 0.1;
    int alphaDown = 1;      // flicker direction: 1 = fading
    int activatedAlpha = 1; // 1 while the flicker runs

protected:
    virtual const char* imageName() const = 0;
};

} // namespace game
