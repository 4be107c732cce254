#include "SaveFiles.h"

#include <gmock/gmock.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

namespace moo::test {
namespace {

struct Progress {
    std::int32_t normalLevel = 0;
    std::int32_t coins = 0;
    std::optional<std::vector<std::int32_t>> unlocked;
    static constexpr auto Describe() {
        return DescribeRecord<Progress>("Progress", MOO_FIELD(Progress, normalLevel), MOO_FIELD(Progress, coins),
                                        MOO_FIELD(Progress, unlocked));
    }
};

class SaveKillTest : public TempDataFolder {
protected:
    static constexpr int Kills = 300;

    std::vector<fs::path> Files() const { return {folder / "wtt.json", folder / "pgs.json", folder / "ulk.json"}; }

    /// The level in a file, or -1 when it cannot be read; no data reads as 0.
    static int LevelIn(const fs::path& file) {
        int level = -1;
        SavePackage::Load<Progress>(
            file,
            [&level](std::optional<Progress> record, ESaveOutcome outcome, const std::string&) {
                if (outcome == ESaveOutcome::NoData) level = 0;
                if (record) level = record->normalLevel;
            },
            true);
        return level;
    }

    /// Saves every record at the next level, over and over; after each round it reports the level on the pipe.
    [[noreturn]] void SaveForever(int report) const {
        int level = LevelIn(Files().front());
        Tell(report, level);  // started: the parent's clock for the kill starts now
        for (;;) {
            ++level;
            const Progress record{level, level * 10,
                                  std::vector<std::int32_t>(static_cast<std::size_t>(level % 7), level)};
            for (const fs::path& file : Files())
                SavePackage::Save(
                    record, file,
                    [](ESaveOutcome outcome, const std::string&) {
                        if (outcome != ESaveOutcome::Success) _exit(3);
                    },
                    true);
            Tell(report, level);
        }
    }

    static void Tell(int fd, int level) {
        if (::write(fd, &level, sizeof level) != sizeof level) _exit(4);
    }

    /// How long one round of saves takes here, so that kills land all over it.
    std::chrono::microseconds RoundTime() const {
        const auto began = std::chrono::steady_clock::now();
        for (const fs::path& file : Files()) SavePurse(Purse{}, file);
        const auto took = std::chrono::steady_clock::now() - began;
        for (const fs::path& file : Files()) {
            fs::remove(file);
            fs::remove(SavePackage::BackupPath(file));
        }
        return std::chrono::duration_cast<std::chrono::microseconds>(took);
    }
};

TEST_F(SaveKillTest, KillsAtRandomMomentsOfSavingNeverLoseARecordNorTurnALevelBack) {
    const auto round = RoundTime();
    std::mt19937 random(20261223);
    std::uniform_int_distribution<long> moment(0, std::max<long>(200, 3 * round.count()));
    int confirmed = 0;  // every record was saved at least at this level
    for (int kill = 0; kill < Kills; ++kill) {
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe[0]);
            SaveForever(pipe[1]);
        }
        ::close(pipe[1]);
        int started = 0;
        ASSERT_EQ(::read(pipe[0], &started, sizeof started), static_cast<ssize_t>(sizeof started));
        ASSERT_GE(started, confirmed) << "kill " << kill;
        ::usleep(static_cast<useconds_t>(moment(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself, status " << status;
        for (int level = 0; ::read(pipe[0], &level, sizeof level) == sizeof level;)
            confirmed = std::max(confirmed, level);
        ::close(pipe[0]);

        for (const fs::path& file : Files()) {
            const int level = LevelIn(file);
            ASSERT_GE(level, confirmed) << file << " after kill " << kill;
        }
    }
    EXPECT_GT(confirmed, 0) << "no round of saves ever finished";
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_THAT(entry.path().string(), ::testing::Not(::testing::HasSubstr(".damaged"))) << "a kill is no damage";
}

}  // namespace
}  // namespace moo::test
