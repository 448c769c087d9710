// Coins: taken once, counted as shown only when visible, stepping aside from what they were
// placed on, the magnet, and the scroll of every pickup under "Going Faster!".
#include <gtest/gtest.h>

#include <cmath>

#include "run/pickups/o_coin01.hpp"
#include "run/pickups/o_coin_question_mark.hpp"
#include "run/pickups/o_heart01.hpp"
#include "run/pickups/o_removeBirdsCoin.hpp"
#include "run/pieces/column_pieces.hpp"
#include "run/play_fixture.hpp"
#include "startup/state/run_vars.hpp"
#include "startup/state/start_up_common_vars.hpp"
#include "startup/state/start_up_vars.hpp"
#include "startup/store.hpp"

using namespace game;
using play_support::PlayFixture;

TEST(Coin, IsTakenOnceForFivePointsACoinForTheRunAndOneForTheWallet) {
    for (int soundEffects : {1, 0}) {
        SCOPED_TRACE(soundEffects);
        PlayFixture f;
        Game& game = f.quietRun(1);
        startUpCommonVars(f.g()).soundEffectsOn = soundEffects;
        startUpVars(f.g()).numCoins = 40;
        f.onBalloon<o_coin01>();
        f.hover(3);
        EXPECT_FALSE(game.exists<o_coin01>());
        EXPECT_EQ(runVars(f.g()).coinsCollected, 1);
        EXPECT_EQ(startUpVars(f.g()).numCoins, 41);
        EXPECT_EQ(runVars(f.g())._score, 5);
        EXPECT_EQ(f.soundPlays("snd_coinCollect"), soundEffects);
        EXPECT_GT(f.particlesAbove(), 0u) << "a star or spark burst at the coin";
    }
}

TEST(Coin, BigWalletsReadCollectAndSaveExactly) {
    struct Case {
        Count stored, after;
    };
    const Case cases[] = {
        {Count{1} << 31, (Count{1} << 31) + 1},
        {99'999'999'999, 100'000'000'000},
        {kMaxCount, kMaxCount}, // the largest wallet stays the largest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        PlayFixture f;
        f.edit([&](engine::IniStore& ini) {
            ini.writeString("Temp", "init1", testing_support::storedValue(c.stored, kCoinsMarkers));
        });
        Game& game = f.quietRun(1);
        EXPECT_EQ(startUpVars(f.g()).numCoins, c.stored);
        f.onBalloon<o_coin01>();
        f.hover(3);
        EXPECT_EQ(startUpVars(f.g()).numCoins, c.after);
        saveCoins(game, startUpVars(f.g()).numCoins);
        EXPECT_EQ(f.read("Temp", "init1"), testing_support::storedValue(c.after, kCoinsMarkers));
        EXPECT_EQ(loadCoins(game), c.after);
    }
}

TEST(Coin, IsCountedAsShownTenFramesLaterOnlyWhenVisible) {
    PlayFixture f;
    Game& game = f.quietRun(2);
    game.create<o_heart01>(300, 150);
    const o_coin01& hidden = game.create<o_coin01>(300, 150);
    const o_coin01& shown = game.create<o_coin01>(300, 400);
    EXPECT_FALSE(hidden.visible) << "a coin on a heart is hidden";
    EXPECT_TRUE(shown.visible);
    f.hover(9);
    EXPECT_EQ(runVars(f.g()).totalCoins, 0);
    f.hover(1);
    EXPECT_EQ(runVars(f.g()).totalCoins, 1);

    // The hidden coin still pays when taken: the run can collect more coins than it was shown.
    game.destroyAll<o_coin01>();
    f.onBalloon<o_coin01>().visible = false;
    game.create<o_coin01>(200, 550);
    f.hover(12);
    EXPECT_EQ(runVars(f.g()).coinsCollected, 1);
    EXPECT_EQ(runVars(f.g()).totalCoins, 2);
}

TEST(Coin, StepsOffAnotherCoinAndAgainOffAColumnPiece) {
    PlayFixture f;
    Game& game = f.quietRun(1);
    const engine::Sprite s = game.sprite("spr_coin01");
    game.create<o_coin01>(300, 150);
    const o_coin01& second = game.create<o_coin01>(300, 150);
    EXPECT_EQ(second.x, 300 + s->width);
    EXPECT_EQ(second.y, 150 + s->height);

    game.destroyAll<o_coin01>();
    game.create<o_coin01>(300, 150);
    game.create<o_sword01>(300 + s->width, 200); // its blade hangs down over the first step
    const o_coin01& third = game.create<o_coin01>(300, 150);
    EXPECT_EQ(third.x, 300 + 2 * s->width);
    EXPECT_EQ(third.y, 150 + 2 * s->height);
}

TEST(Coin, FliesToTheBalloonWhileTheMagnetRunsAndScrollsOnFromWhereItIsAfter) {
    PlayFixture f;
    Game& game = f.quietRun(3);
    o_coin01& coin = game.create<o_coin01>(400, 500);
    runVars(f.g()).QM_effect = 5;
    f.hover(1);
    EXPECT_EQ(coin.inCoinMagnet, 1);
    const o_balloon* b = f.balloon();
    double before = std::hypot(coin.x - b->x, coin.y - b->y);
    f.hover(5);
    EXPECT_NEAR(coin.speed(), 8, 1e-9);
    EXPECT_LT(std::hypot(coin.x - b->x, coin.y - b->y), before - 5 * 8 + 10);
    runVars(f.g()).QM_effect = 0;
    const double x = coin.x, y = coin.y;
    f.hover(1);
    EXPECT_EQ(coin.inCoinMagnet, 0);
    EXPECT_EQ(coin.hspeed, -3);
    EXPECT_EQ(coin.vspeed, 0);
    EXPECT_DOUBLE_EQ(coin.y, y);
    EXPECT_DOUBLE_EQ(coin.x, x - 3);
}

// Coins, hearts and question-mark coins scroll one faster under "Going Faster!"; the remove-birds
// coin keeps the speed it was made with.
TEST(Coin, EveryPickupButTheRemoveBirdsCoinScrollsOneFasterDuringGoingFaster) {
    PlayFixture f;
    Game& game = f.quietRun(2);
    const o_coin01& coin = game.create<o_coin01>(300, 100);
    const o_heart01& heart = game.create<o_heart01>(300, 200);
    const o_coin_question_mark& qm = game.create<o_coin_question_mark>(300, 300);
    const o_removeBirdsCoin& noBirds = game.create<o_removeBirdsCoin>(300, 450);
    f.hover(1);
    for (const engine::Instance* p :
         {static_cast<const engine::Instance*>(&coin), static_cast<const engine::Instance*>(&heart),
          static_cast<const engine::Instance*>(&qm)})
        EXPECT_EQ(p->hspeed, -3) << p->type()->name;
    EXPECT_EQ(noBirds.hspeed, -5);
    runVars(f.g()).QM_effect = 3;
    f.hover(1);
    for (const engine::Instance* p :
         {static_cast<const engine::Instance*>(&coin), static_cast<const engine::Instance*>(&heart),
          static_cast<const engine::Instance*>(&qm)})
        EXPECT_EQ(p->hspeed, -4) << p->type()->name;
    EXPECT_EQ(noBirds.hspeed, -5);
}

// Pickups are placed beside pieces that may not have scrolled in yet: one made beyond the right
// edge waits for the room, and goes once it has left on the left.
TEST(Coin, MadeBeyondTheRightEdgeItWaitsToScrollIn) {
    PlayFixture f;
    Game& game = f.quietRun(1);
    game.create<o_coin01>(480 + 60, 560);
    f.hover(15);
    EXPECT_TRUE(game.exists<o_coin01>());
    f.hover(200);
    EXPECT_FALSE(game.exists<o_coin01>());
}
