#pragma once
// The extra-stage controller: the closing wave of every level. It stands in the game room from
// its first frame so every part of the run can read `inExtraLevel`, and waits for the obstacle
// controller's start signal (user event 0), which comes once the level's obstacle count is
// reached. Then no more columns come, the pieces in view fade away and stop counting, and waves
// of birds (ufos in Outer Space) fly in with coins and remove-birds coins. Once the last bird has
// left the room, "Well done!" shows and the level is completed.
//
// Timeline after the signal: R frames later the stage starts ("GET READY!!"); 4R frames after
// that the sending begins; a wave of three every 4R ± 50 frames until all are sent; 10 frames
// after the room is free of birds "Well done!"; 60 frames later the level is completed.
#include "stages/closing_wave.hpp"
#include "startup/game.hpp"

namespace game {

class o_ctr_extraStage : public GameObject {
    OVRA_OBJECT(o_ctr_extraStage, GameObject)
public:
    // Timers.
    static constexpr int kStart = 0;            // the stage starts, R frames after the signal
    static constexpr int kBeginSending = 1;     // 4R frames after the start
    static constexpr int kBirdWaves = 2;        // then waits for the last bird to leave
    static constexpr int kRemoveBirdsCoins = 3; // while at least two birds fly
    static constexpr int kCoins = 4;            // ordinary coins
    static constexpr int kFlockSound = 6;       // twice at the start, then once a wave
    static constexpr int kWellDone = 9;         // 10 frames after the last bird
    static constexpr int kFinish = 10;          // 60 frames after "Well done!"

    static constexpr int kBirdsPerWave = 3;
    static constexpr int kBirdCheck = 10; // frames between looks for a bird still flying
    static constexpr int kWellDoneFrames = 60;
    static constexpr int kOuterSpaceMaxBirds = 45;

    void onCreate() override;
    void onUserEvent(int n) override;
    void onAlarm(int n) override;
    void describe(nlohmann::ordered_json& out) const override;

    int inExtraLevel = 0; // 1 while the closing wave runs
    int helpShown = 0;    // the help line has been shown in this run
    int maxBirds = -1;    // birds (or ufos) to send
    int birdsGenerated = 0;
    int birdsEverySeconds = 4; // seconds between waves
    int maxCoins = 5;          // remove-birds coins to send
    int coinsGenerated = 0;
    int maxNormalCoins = 10; // ordinary coins to send (Outer Space keeps 10)
    int normalCoinsGenerated = 0;
    int alarmBirds = 0;       // frames between waves: R × birdsEverySeconds
    int alarmNormalCoins = 0; // base interval of ordinary coins
    int alarmCoins = 0;       // base interval of remove-birds coins
    int soundsPlayed = 0;     // flock sounds played so far

private:
    void startStage();
    void beginSending();
    void birdWave();
    void flockSound();
    void removeBirdsCoin();
    void ordinaryCoin();
    void wellDone();
    void finish();
    // The next interval of a coin timer: from base × (1 or 2) to base + R × (2 or 3).
    int coinInterval(int base);
    const char* waveBirdImage();
};

} // namespace game
