#pragma once
// The obstacle controller: lays out the first columns, keeps new ones coming from the right and,
// on its own timers, sends insects, coins and question-mark coins, birds, rockets and hearts. It
// also watches the level's progress and gives the extra stage its start signal.
#include "startup/game.hpp"

namespace game {

struct PieceType;

class o_ctr_obst : public GameObject {
    OVRA_OBJECT(o_ctr_obst, GameObject)
public:
    void onCreate() override;
    void onAlarm(int n) override;
    void onOutsideRoom() override;
    void describe(nlohmann::ordered_json& out) const override;

    // Launch helpers, used only by this controller's timers.
    void sendInsects(int count, double startY);
    void startRocket(double px, double py);

    const PieceType* objSwordDown = nullptr; // top piece type of the level
    const PieceType* objSwordUp = nullptr;   // bottom piece type
    int insectActive = 0;                    // 1 while a low-zone insect is out; blocks the insect timer
    int oneBirdShown = 0;                    // 1 once the first bird of the run was sent
    int coinsCreated = 0;                    // coins and question-mark coins placed so far
    double prevCoinPosX = -1, prevCoinPosY = -1;

    // Timers; the numbers matter to other parts of the run, which restart some of them.
    static constexpr int kColumnTopUp = 0; // restarted after a continue and by the endless switch
    static constexpr int kInsects = 1;
    static constexpr int kCoins = 2; // set to 1 by the "more coins" and "coin magnet" power-ups
    static constexpr int kBirds = 3;
    static constexpr int kLevelProgress = 4;
    static constexpr int kRockets = 5;
    static constexpr int kHearts = 6;

private:
    void columnTopUp();
    void insects();
    void coins();
    void birds();
    void levelProgress();
    void rockets();
    void hearts();
    int birdWait();
    bool liftHitsAPiece(double px, double py);
    struct Anchor {
        bool found = false;    // a piece to place beside
        bool tooClose = false; // the piece is less than 50 px ahead of the balloon: try later
        double x = 0, y = 0;   // the item's base position
    };
    Anchor itemAnchor();
};

} // namespace game
