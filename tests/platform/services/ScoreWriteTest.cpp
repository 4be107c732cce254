// A score is written on the store's own thread: reporting it never waits for the disk, and its
// completion comes back on the game thread through Update, like every service completion.

#include "platform/services/GameServices.h"
#include "platform/storage/TempDataFolder.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <thread>

namespace moo::test {
namespace {

class ScoreWriteTest : public TempDataFolder {
protected:
    ScoreWriteTest() {
        services.Shutdown();
        services.Activate();
        services.Authenticate(nullptr);
        services.Update();
    }
    ~ScoreWriteTest() override { services.Shutdown(); }

    GameServices& services = GameServices::Instance();
};

TEST_F(ScoreWriteTest, ReportingReturnsWhileTheFileIsLockedAndTheWriteLandsOnceItIsFree) {
    ASSERT_TRUE(services.IsAuthenticated());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "leaderboards.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    int calls = 0;
    bool kept = false;
    std::thread::id calledOn;
    // Written in the frame, this would wait out the lock that this same thread holds, and fail.
    services.ReportScore(9, "normal", [&](bool ok) {
        ++calls;
        kept = ok;
        calledOn = std::this_thread::get_id();
    });
    services.Update();
    EXPECT_EQ(calls, 0) << "the write cannot be done while the file is locked";

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    services.Settle();
    EXPECT_EQ(calls, 0) << "completions wait for the game thread's Update";
    services.Update();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(kept);
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    EXPECT_EQ(services.Best("normal"), 9);
}

TEST_F(ScoreWriteTest, ScoresAskedForBeforeShutdownAreWritten) {
    for (int score : {3, 11, 7}) services.ReportScore(score, "endless", nullptr);
    services.Shutdown();
    services.Activate();
    services.Authenticate(nullptr);
    services.Update();
    EXPECT_EQ(services.Best("endless"), 11);
}

TEST_F(ScoreWriteTest, ARefusedReportCompletesWithFalseOnTheNextUpdate) {
    bool result = true;
    int calls = 0;
    services.ReportScore(5, "", [&](bool ok) {
        ++calls;
        result = ok;
    });
    EXPECT_EQ(calls, 0);
    services.Update();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(result);
}

}  // namespace
}  // namespace moo::test
