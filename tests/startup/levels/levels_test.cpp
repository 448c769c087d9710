// Level numbers and table indices, and the star rule.
#include <gtest/gtest.h>

#include "startup/levels/levels.hpp"

using namespace game;

// An index runs from 0 to 4 and a level number from 1 to 5, and either conversion answers -1
// outside its range. So 0 is a good index but a bad number, and 5 the reverse.
TEST(Levels, IndexAndNumberConvertBothWaysAndRefuseTheRest) {
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(getLevelFromInd(i), i + 1);
        EXPECT_EQ(getLevelFromEnum(i + 1), i);
    }
    for (int bad : {-1, 5, 6, 100})
        EXPECT_EQ(getLevelFromInd(bad), -1) << bad;
    for (int bad : {-1, 0, 6, 100})
        EXPECT_EQ(getLevelFromEnum(bad), -1) << bad;
}

// The share is rounded to a whole percent before it meets the thresholds: 30, 40 and 60 for
// difficulty 0, and 40, 50 and 60 for 1 and 2. So 59 of 200, 29.5 %, counts as 30 and earns one
// star at difficulty 0.
TEST(Levels, StarsByShareOfOfferedCoins) {
    struct Case {
        int difficulty, collected, offered, stars;
    };
    const Case cases[] = {
        {0, 3, 10, 1},    {1, 3, 10, 0}, {2, 3, 10, 0}, // 30 %
        {0, 4, 10, 2},    {1, 4, 10, 1}, {2, 4, 10, 1}, // 40 %
        {0, 5, 10, 2},    {1, 5, 10, 2}, {2, 5, 10, 2}, // 50 %
        {0, 6, 10, 3},    {1, 6, 10, 3}, {2, 6, 10, 3}, // 60 %
        {0, 2, 10, 0},    {0, 0, 10, 0},                // below the first threshold
        {1, 12, 10, 3},                                 // more than offered: 120 %
        {0, 59, 200, 1},                                // 29.5 % rounds to 30
        {1, 79, 200, 1},                                // 39.5 % rounds to 40
        {1, 78, 200, 0},                                // 39 %
        {1, 119, 200, 3},                               // 59.5 % rounds to 60
        {1, 118, 200, 2},                               // 59 %
    };
    for (const auto& c : cases)
        EXPECT_EQ(starsEarned(c.difficulty, c.collected, c.offered), c.stars)
            << "difficulty " << c.difficulty << ", " << c.collected << " of " << c.offered;
}

// With nothing offered there is no share to divide out, so the answer is three stars at each
// difficulty, whatever was collected.
TEST(Levels, NoCoinOfferedEarnsThreeStars) {
    for (int d : {0, 1, 2}) {
        EXPECT_EQ(starsEarned(d, 0, 0), 3);
        EXPECT_EQ(starsEarned(d, 2, 0), 3); // coins taken before any counted as offered
    }
}
