#include "SaveFiles.h"

#include "platform/storage/SaveThread.h"
#include "support/RandomKills.h"

#include <gmock/gmock.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>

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

/// Saved at once, or handed to the save thread as the game does.
enum class ESaving { Now, InBackground };

class SaveKillTest : public TempDataFolder, public ::testing::WithParamInterface<ESaving> {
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

    static Progress At(int level) {
        return {level, level * 10, std::vector<std::int32_t>(static_cast<std::size_t>(level % 7), level)};
    }

    [[noreturn]] void SaveForever(int report) const {
        if (GetParam() == ESaving::Now) SaveEachRound(report);
        SaveInBackground(report);
    }

    /// Saves every record at the next level, over and over; after each round it reports the level on the pipe.
    [[noreturn]] void SaveEachRound(int report) const {
        int level = LevelIn(Files().front());
        Tell(report, level);  // started: the parent's clock for the kill starts now
        for (;;) {
            ++level;
            for (const fs::path& file : Files())
                SavePackage::Save(
                    At(level), file,
                    [](ESaveOutcome outcome, const std::string&) {
                        if (outcome != ESaveOutcome::Success) _exit(3);
                    },
                    true);
            Tell(report, level);
        }
    }

    /// Hands a save of every record at the next level to the save thread, over and over, without waiting;
    /// reports the level that every file has reached, as their completions say.
    [[noreturn]] void SaveInBackground(int report) const {
        int level = LevelIn(Files().front());
        Tell(report, level);
        int told = level;
        std::map<fs::path, int> written;
        for (;;) {
            ++level;
            for (const fs::path& file : Files())
                SavePackage::SaveInBackground(
                    At(level), file,
                    [&written, file, level](ESaveOutcome outcome, const std::string&) {
                        if (outcome != ESaveOutcome::Success) _exit(3);
                        written[file] = std::max(written[file], level);
                    },
                    true);
            SaveThread::Instance().Update();
            // A game asks at most once a frame; a loop that asks without pause would starve the writer.
            ::usleep(100);
            if (written.size() < Files().size()) continue;
            const int everywhere = std::min_element(written.begin(), written.end(), [](auto& a, auto& b) {
                                       return a.second < b.second;
                                   })->second;
            if (everywhere > told) Tell(report, told = everywhere);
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

TEST_P(SaveKillTest, KillsAtRandomMomentsOfSavingNeverLoseARecordNorTurnALevelBack) {
    // A forked child has only the thread that forked: a save thread started earlier in this process would
    // be missing there. ctest runs every test in a process of its own.
    if (GetParam() == ESaving::InBackground && !SingleThreaded())
        GTEST_SKIP() << "run this test in a process of its own: it forks, and other threads are running";
    const auto round = RoundTime();
    int confirmed = 0;  // every record was saved at least at this level
    KillAtRandomMoments(
        Kills, std::max<long>(200, 3 * round.count()), 20261223, [this](int report) { SaveForever(report); },
        [&](int kill, int report) {
            const int before = confirmed;
            int started = -1;  // the level the saver found on disk; none when killed before it looked
            // The first word is where the saver started; each one after it, a level every record has reached.
            for (int level = 0; ::read(report, &level, sizeof level) == sizeof level;) {
                if (started < 0)
                    started = level;
                else
                    confirmed = std::max(confirmed, level);
            }
            if (started >= 0) {
                ASSERT_GE(started, before) << "kill " << kill;
            }
            for (const fs::path& file : Files()) {
                const int level = LevelIn(file);
                ASSERT_GE(level, confirmed) << file << " after kill " << kill;
            }
        });
    EXPECT_GT(confirmed, 0) << "no round of saves ever finished";
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_THAT(entry.path().string(), ::testing::Not(::testing::HasSubstr(".damaged"))) << "a kill is no damage";
}

INSTANTIATE_TEST_SUITE_P(Saving, SaveKillTest, ::testing::Values(ESaving::Now, ESaving::InBackground),
                         [](const ::testing::TestParamInfo<ESaving>& saving) {
                             return saving.param == ESaving::Now ? "Now" : "InBackground";
                         });

}  // namespace
}  // namespace moo::test
