#pragma once
// The player's balloon. It rises by itself and sinks while the screen (or the Down key) is held;
// three frames after the hold ends it snaps back to rising. It counts each column it passes,
// spends a life, opens the continue offer or crashes on contact with a column piece, and crashes
// when it leaves the room. Hazards and pickups detect their own contact with it.
#include "startup/game.hpp"

namespace game {

class o_balloon : public GameObject {
    OVRA_OBJECT(o_balloon, GameObject)
public:
    o_balloon();
    void onCreate() override;
    void onStep() override;
    void onAlarm(int n) override;
    void onCollision(engine::Instance& other) override;
    void onOutsideRoom() override;
    void onEndStep() override;
    // The ghost of the level's best run behind the balloon (when the player wants it), then the
    // balloon.
    void onDraw(engine::Draw& d) override;
    // Near the top or bottom edge and moving towards it, a soft red glow along that edge warns
    // that leaving the room ends the run (drawn over everything; steady with reduced flashing).
    void onDrawEnd(engine::Draw& d) override;
    static constexpr double kEdgeWarning = 40; // pixels from an edge where the glow comes on
    void describe(nlohmann::ordered_json& out) const override;

    double iVspeed = -5;     // rising speed: 5 px a frame upward at 30 steps a second
    double maxNegVSpeed = 3; // sinking speed cap without weather
    int startEffectShown = 0;
    int flashMe = 0; // phase of the invincibility blinking

    static constexpr int kReleaseTimer = 0; // alarm 0: back to rising 3 frames after the hold
    static constexpr int kFlashTimer = 3;   // alarm 3: invincibility blinking

    // How it flies at the moment: rain or snow makes it climb slower and dive faster. The
    // autopilot plans with the same numbers.
    struct Flight {
        double riseSpeed;     // vertical speed once the hold has ended
        double sinkCap;       // the hold adds speed while below this
        double sinkIncrement; // added each held step
    };
    static constexpr double kHeavyRiseSlowdown = 1.5;
    static constexpr double kHeavySinkCap = 4;
    static constexpr double kHeavySinkIncrement = 2;
    Flight flight() const;

private:
    bool heavyWeather() const;
    bool held() const;
    void countPassedColumn();
    void releasePuff();
};

} // namespace game
