// The game's own leaderboard and achievements screens: the title's buttons open them on a
// desktop, the page buttons, Left and Right turn their pages round, the back key and the back
// button go home, and the board opens on the latest run.
#include <gtest/gtest.h>

#include <fstream>

#include "save/achievements.hpp"
#include "screens/achievements/o_ctr_achievements.hpp"
#include "screens/buttons/o_achievements.hpp"
#include "screens/buttons/o_back.hpp"
#include "screens/buttons/o_leaderboard.hpp"
#include "screens/buttons/o_pageButton.hpp"
#include "screens/leaderboard/o_ctr_leaderboard.hpp"
#include "screens/leaderboard/o_watchButton.hpp"
#include "screens/menu_fixture.hpp"
#include "startup/records/records_keeper.hpp"
#include "startup/records/replay_watch.hpp"
#include "startup/records/run_start.hpp"
#include "startup/store.hpp"

using namespace game;
using menu_support::MenuFixture;

namespace {

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

o_pageButton& pageButton(MenuFixture& f, int step) {
    o_pageButton* found = nullptr;
    f.game->forEach<o_pageButton>([&](o_pageButton& b) {
        if (b.step == step) found = &b;
    });
    EXPECT_NE(found, nullptr);
    return *found;
}

} // namespace

TEST(OwnBoards, TheTitlesButtonsOpenTheScreensOnADesktopAndNothingIsAskedOfTheServices) {
    MenuFixture f;
    f.bootMenu(engine::Platform::Desktop);
    f.frames(1);
    f.tapOn(f.one<o_leaderboard>());
    EXPECT_EQ(f.roomName(), "rm_leaderboard");
    f.frames(1);
    f.tapOn(f.one<o_back>());
    EXPECT_EQ(f.roomName(), "rm_start");
    f.frames(1);
    f.tapOn(f.one<o_achievements>());
    EXPECT_EQ(f.roomName(), "rm_achievements");
    f.frames(1);
    f.key(engine::keys::Back);
    EXPECT_EQ(f.roomName(), "rm_start");
    EXPECT_TRUE(f.menuServices.shown.empty());
    EXPECT_EQ(f.menuServices.signIns, 0);
    EXPECT_EQ(f.plays("snd_button"), 2);
}

TEST(OwnBoards, PagesTurnRoundByButtonsAndKeys) {
    MenuFixture f;
    f.bootMenu();
    f.game->gotoRoom(rm_leaderboard());
    f.frames(1);
    o_ctr_leaderboard& board = f.one<o_ctr_leaderboard>();
    EXPECT_EQ(board.board, 0) << "no runs yet: the first level";
    f.tapOn(pageButton(f, -1));
    EXPECT_EQ(board.board, kEndlessBoard) << "round to endless mode";
    f.tapOn(pageButton(f, 1));
    f.key(engine::keys::Right);
    EXPECT_EQ(board.board, 1);
    f.key(engine::keys::Left);
    f.key(engine::keys::Left);
    EXPECT_EQ(board.board, kEndlessBoard);

    f.game->gotoRoom(rm_achievements());
    f.frames(1);
    o_ctr_achievements& ach = f.one<o_ctr_achievements>();
    f.key(engine::keys::Right);
    EXPECT_EQ(ach.page, 1);
    f.tapOn(pageButton(f, 1));
    EXPECT_EQ(ach.page, 0);
}

TEST(OwnBoards, TheBoardOpensOnTheLatestRun) {
    MenuFixture f;
    f.bootMenu();
    RecordsKeeper& keeper = f.game->records();
    keeper.runStarted(1, 0, 100);
    keeper.runEnded(30, 3);
    keeper.runStarted(3, 0, 100);
    keeper.runEnded(12, 1);
    f.game->gotoRoom(rm_leaderboard());
    f.frames(1);
    EXPECT_EQ(f.one<o_ctr_leaderboard>().board, 2);
}

TEST(OwnBoards, CharactersBoughtBeforeTheRecordsEarnTheirAchievementOnItsScreen) {
    MenuFixture f;
    f.bootMenu();
    saveItem(*f.game, 1);
    f.game->gotoRoom(rm_achievements());
    f.frames(1);
    EXPECT_FALSE(f.game->records().records().earned[kWardrobe]) << "one of two";
    saveItem(*f.game, 2);
    f.game->gotoRoom(rm_achievements());
    f.frames(1);
    EXPECT_TRUE(f.game->records().records().earned[kWardrobe]);
}

// Watch stands under a level's board whose best run is stored, and nowhere else; a watch the
// back key overtakes in its frame is called off. A stored run that does not fly as stored (here: a path no
// run of this game flies) is left at once for its board, which says why, and Watch stands aside; nothing was
// written.
TEST(OwnBoards, WatchIsOfferedWhereARunIsStoredAndAStrayReplayIsStopped) {
    MenuFixture f;
    f.bootMenu();
    RecordsKeeper& keeper = f.game->records();
    StoredRun start;
    captureStart(*f.game, start);
    keeper.runEntering(start);
    keeper.runStarted(1, 0, 100);
    for (int y : {300, 290, 280}) {
        f.frames(1);
        keeper.balloonAt(y);
    }
    keeper.runEnded(30, 3);
    ASSERT_NE(keeper.records().replays[0].run, 0u);
    const std::string records = readFile(f.dir.path() / "records.ini");

    f.game->gotoRoom(rm_leaderboard());
    f.frames(1);
    o_watchButton& watch = f.one<o_watchButton>();
    EXPECT_TRUE(watch.visible);
    f.key(engine::keys::Right);
    f.frames(1);
    EXPECT_FALSE(watch.visible) << "no run stored for Arena";
    f.key(engine::keys::Left);
    f.frames(1);
    ASSERT_TRUE(watch.visible);
    // Watch and the back key in one frame: the back key has the last word, and no watch waits
    // for the next run to start.
    using T = engine::InputEvent::Type;
    const engine::Rect w = watch.bbox();
    const double wx = (w.left + w.right) / 2, wy = (w.top + w.bottom) / 2;
    testing_support::runWith(*f.game, {MenuFixture::touch(T::TouchDown, wx, wy),
                                       MenuFixture::touch(T::TouchUp, wx, wy),
                                       testing_support::keyEvent(T::KeyDown, engine::keys::Back)});
    EXPECT_EQ(f.roomName(), "rm_start");
    f.game->gotoRoom(rm_game());
    f.frames(1);
    EXPECT_FALSE(f.game->watch().watching()) << "a run of the player's own";
    f.game->gotoRoom(rm_leaderboard());
    f.frames(1);
    o_watchButton& watchAgain = f.one<o_watchButton>();
    ASSERT_TRUE(watchAgain.visible);
    f.tapOn(watchAgain);
    EXPECT_EQ(f.roomName(), "rm_game");
    EXPECT_TRUE(f.game->watch().watching());
    ASSERT_TRUE(f.until("rm_leaderboard", 5));
    EXPECT_FALSE(f.game->watch().watching());
    EXPECT_EQ(f.game->watch().lastOutcome(), ReplayWatch::Outcome::Mismatched);
    EXPECT_EQ(f.one<o_ctr_leaderboard>().board, 0) << "back on the board it was watched from";
    EXPECT_EQ(f.game->watch().notice(0), ReplayWatch::kMismatchNotice);
    f.frames(1);
    EXPECT_FALSE(f.one<o_watchButton>().visible) << "the notice stands where Watch was";
    EXPECT_EQ(readFile(f.dir.path() / "records.ini"), records);
}
