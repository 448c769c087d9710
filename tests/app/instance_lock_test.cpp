// One window game per settings folder: while one holds the lock no other open of it (in this
// process or another) gets it, and it is free again once let go.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

#include "app/instance_lock.hpp"

namespace fs = std::filesystem;

namespace {

class InstanceLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("ovra_lock_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name()) /
              "data";
    }
    void TearDown() override { fs::remove_all(dir.parent_path()); }
    // Whether a separate process gets the lock on `dir` (exit 0) or is refused as taken (exit 3).
    int otherProcessTries() const {
        const pid_t pid = ::fork();
        if (pid == 0) {
            const app::InstanceLock l(dir);
            ::_exit(l.held() ? 0 : l.takenByAnother() ? app::kAlreadyRunningExit : 1);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path dir;
};

} // namespace

TEST_F(InstanceLockTest, TwoGamesNeverBothHoldIt) {
    auto first = std::make_unique<app::InstanceLock>(dir);
    ASSERT_TRUE(first->held()) << first->why();
    EXPECT_TRUE(fs::exists(dir / app::InstanceLock::kLockFileName)) << "the folder and lock file are made";

    const app::InstanceLock second(dir);
    EXPECT_FALSE(second.held());
    EXPECT_TRUE(second.takenByAnother());
    EXPECT_NE(second.why().find("already running"), std::string::npos) << second.why();
    EXPECT_EQ(otherProcessTries(), app::kAlreadyRunningExit);

    first.reset();
    EXPECT_EQ(otherProcessTries(), 0) << "free again once the first game is gone";
    const app::InstanceLock third(dir);
    EXPECT_TRUE(third.held()) << "a lock file left behind keeps nobody out";
}

TEST_F(InstanceLockTest, FoldersApartDoNotShareIt) {
    const app::InstanceLock a(dir / "one");
    const app::InstanceLock b(dir / "two");
    EXPECT_TRUE(a.held());
    EXPECT_TRUE(b.held());
}
