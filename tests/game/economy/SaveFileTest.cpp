/*
 * Saves and loads a small two-field record in a temporary data folder to pin the three outcomes of
 * a load. Success replaces the record in memory, a missing file leaves it as configured, and an
 * unreadable file resets it to defaults. A save is written in the background, so its failure shows
 * up only after the save thread is flushed.
 */
#include "economy/SaveFile.h"

#include "platform/core/Log.h"
#include "platform/storage/SaveThread.h"

#include "platform/storage/TempDataFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace moo::test {
namespace {

struct Stash {
    std::int32_t coins = 0;
    std::int32_t gems = 0;

    bool operator==(const Stash&) const = default;
    // Lists the fields that go to the file; a field left out here would not be part of the saved
    // record.
    static constexpr auto Describe() {
        return DescribeRecord<Stash>("Stash", MOO_FIELD(Stash, coins), MOO_FIELD(Stash, gems));
    }
};

using SaveFileTest = TempDataFolder;

TEST_F(SaveFileTest, PathIsTheDataFolderAndTheName) {
    EXPECT_EQ(SaveFile<Stash>("pgs.json").Path(), folder.string() + "/pgs.json");
}

TEST_F(SaveFileTest, SavedRecordReplacesTheOneInMemory) {
    const SaveFile<Stash> file("wtt.json");
    file.Save(Stash{250, 3});
    Stash record{1, 1};
    // The load follows the save without a flush, so it must already see the new data.
    EXPECT_EQ(file.Load(record), ESaveOutcome::Success);
    EXPECT_EQ(record, (Stash{250, 3}));
}

TEST_F(SaveFileTest, NoDataKeepsTheConfiguredRecord) {
    Stash record{100, 0};
    EXPECT_EQ(SaveFile<Stash>("wtt.json").Load(record), ESaveOutcome::NoData);
    EXPECT_EQ(record, (Stash{100, 0}));
}

TEST_F(SaveFileTest, UnreadableFileGivesANewRecord) {
    std::ofstream(folder / "wtt.json") << "garbage";
    Stash record{100, 5};
    EXPECT_EQ(SaveFile<Stash>("wtt.json").Load(record), ESaveOutcome::Error);
    // The defaults, not the {100, 5} passed in: a damaged file does not fall back to the
    // configured values.
    EXPECT_EQ(record, Stash{});
}

TEST_F(SaveFileTest, FailedSaveIsLoggedAsAnError) {
    // A plain file takes the folder's name, so no path below it can be created and the write must
    // fail.
    std::ofstream(folder / "blocker") << "a file where a folder should be";
    const int warnings = Log::WarningCount();
    SaveFile<Stash>("blocker/wtt.json").Save(Stash{1, 2});
    SaveThread::Instance().Flush();  // the failure is reported on the game thread once the write is done
    EXPECT_EQ(Log::WarningCount(), warnings + 1);
    EXPECT_NE(Log::LastMessage().find("blocker/wtt.json"), std::string::npos);
}

}  // namespace
}  // namespace moo::test
