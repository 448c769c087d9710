#pragma once
// The continue window: drops in from above with its three buttons (a video, the coins, no),
// says what a continue costs, and keeps the run in continue mode while it exists. Once the
// player has answered, its buttons take no more taps; the run controller closes it 5 frames
// after the answer.
#include <functional>

#include "startup/game.hpp"

namespace game {

// The price of a continue.
constexpr int kContinuePrice = 20;

class o_continue : public GameObject {
    OVRA_OBJECT(o_continue, GameObject)
public:
    static constexpr double kDepth = -500000; // in front of the play, behind the HUD's buttons
    static constexpr double kDropSeconds = 1.25;
    static constexpr double kButtonRow = 165;  // the buttons' centre below the window's top
    static constexpr double kFirstButton = 45; // the video button's centre right of the window's left
    static constexpr double kButtonStep = 70;

    void onCreate() override;
    void onKeyPressed(int key) override;
    void onDraw(engine::Draw& d) override;
    void onDestroy() override;
    void describe(nlohmann::ordered_json& out) const override;

    int coinsNeeded = 20; // the price of a continue
    double yOff = 165;    // the button row inside the window
    engine::InstanceId btnVideo = 0, btnCoins = 0, btnCancel = 0;
    int answered = 0; // 1 once accepted or declined: further taps wait for the window to close

    // The answers, as the buttons and the back key give them.
    void acceptWithVideo();
    void acceptWithCoins();
    void decline();

    // Whoever opened the offer decides on the answer (the run, through its controller): told
    // once the player has answered, with the number of frames after which to decide.
    std::function<void(int frames)> onAnswered;

private:
    void handBack(); // the answer is decided 5 frames from now
    void hideButton(engine::InstanceId id);
};

} // namespace game
