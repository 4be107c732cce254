/*
 * Checks how the leaderboard store copes with a database file that is damaged or locked by another
 * connection. The tests go through the GameServices singleton, which is shut down and signed in
 * again to imitate a new start of the game. Scores are written on another thread, so each report
 * is settled and then updated before its result is read.
 */
#include "platform/core/Log.h"
#include "platform/services/GameServices.h"
#include "platform/storage/TempDataFolder.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace moo::test {
namespace {

namespace fs = std::filesystem;

class LeaderboardFileTest : public TempDataFolder {
protected:
    // Runs before the base fixture's destructor, so the singleton is shut down while that fixture
    // still exists.
    ~LeaderboardFileTest() override { GameServices::Instance().Shutdown(); }

    fs::path File() const { return folder / "leaderboards.db"; }

    static void SignIn() {
        GameServices& services = GameServices::Instance();
        // Shutting down first makes a second call in the same test act as a fresh start that opens
        // the file again.
        services.Shutdown();
        services.Activate();
        services.Authenticate(nullptr);
        services.Update();
    }

    static bool Report(int score) {
        bool kept = false;
        GameServices::Instance().ReportScore(score, "normal", [&kept](bool ok) { kept = ok; });
        GameServices::Instance().Settle();  // the write happens on the store's thread
        // Update runs the completion, which writes to the local variable above, so it has to
        // happen before this function returns.
        GameServices::Instance().Update();
        return kept;
    }
};

TEST_F(LeaderboardFileTest, ADamagedFileIsMovedAsideOnceAndScoresAreKeptAgain) {
    // 4096 equal bytes lack the header that every SQLite database begins with.
    std::ofstream(File(), std::ios::binary) << std::string(4096, '\x5a');
    const int warnings = Log::WarningCount();
    SignIn();
    ASSERT_TRUE(GameServices::Instance().IsAuthenticated());
    EXPECT_GT(Log::WarningCount(), warnings);
    EXPECT_TRUE(fs::exists(folder / "leaderboards.db.damaged-1"));
    EXPECT_TRUE(Report(12));

    const int afterRepair = Log::WarningCount();
    SignIn();  // the next start
    EXPECT_EQ(Log::WarningCount(), afterRepair) << "a repaired file is not reported again";
    EXPECT_EQ(GameServices::Instance().Best("normal"), 12);
}

TEST_F(LeaderboardFileTest, AFileLockedForAMomentIsWaitedFor) {
    SignIn();
    ASSERT_TRUE(Report(5));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    EXPECT_TRUE(Report(9));
    // The thread uses the connection, so it must finish before the connection is closed.
    release.join();
    sqlite3_close(other);
    EXPECT_EQ(GameServices::Instance().Best("normal"), 9);
}

}  // namespace
}  // namespace moo::test
