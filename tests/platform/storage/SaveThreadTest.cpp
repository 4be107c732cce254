/*
 * Checks that saves made in the background behave as if they were made at once: loads see them,
 * waiting saves of one file merge, and failures leave the earlier data in place. In the purse
 * tests SaveLater hands a record to SavePackage with a completion, the save thread writes it, and
 * Flush or Update then runs the completion, which fills outcomes and messages. Gate keeps the save
 * thread busy, so a test decides what is still waiting when the next request comes in. The
 * settings tests drive StoredSettings over the same thread and compare its memory with the rows in
 * the SQLite file, with Locker standing in for a competing program. File checks come after a
 * Flush, a Settle or a load, because a save call alone does not mean the file is written.
 */
#include "SaveFiles.h"

#include "platform/core/Log.h"
#include "platform/storage/SaveJournal.h"
#include "platform/storage/SaveStatus.h"
#include "platform/storage/SaveThread.h"
#include "platform/storage/SaveTogether.h"

#include <gmock/gmock.h>

#include <sqlite3.h>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace moo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The three records differ in every number, so a comparison tells which save reached a file. First
// has no list at all, the others have lists of different lengths.
const Purse First{120, 4, 1, std::nullopt};
const Purse Second{999, 17, 0, std::vector<std::int32_t>{3, 0, 5}};
const Purse Third{5, 5, 5, std::vector<std::int32_t>{1}};

/// Holds the save thread in a job of its own until opened, so that the writes asked for meanwhile wait.
class Gate {
public:
    // Returns only once the save thread is inside the job. Without that wait the job could still
    // be queued itself, and what the following writes find would depend on timing.
    explicit Gate(const fs::path& file) {
        // The job may still be waking when the gate goes: what it touches is shared with it.
        SaveThread::Instance().Write(file,
                                     [state = state] {
                                         std::unique_lock lock(state->mutex);
                                         state->entered = true;
                                         state->changed.notify_all();
                                         // Waiting releases the mutex, which lets the constructor
                                         // see entered and the destructor set open. The predicate
                                         // keeps a spurious wake-up from ending the job early.
                                         state->changed.wait(lock, [&] { return state->open; });
                                         return SaveThread::Result{};
                                     },
                                     {});
        std::unique_lock lock(state->mutex);
        state->changed.wait(lock, [this] { return state->entered; });
    }
    // Only opens the gate and does not wait for the job to end; tests call Flush afterwards for
    // that.
    ~Gate() {
        std::lock_guard lock(state->mutex);
        state->open = true;
        state->changed.notify_all();
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool entered = false;
        bool open = false;
    };
    std::shared_ptr<State> state = std::make_shared<State>();
};

class SaveThreadTest : public TempDataFolder {
protected:
    fs::path Wallet() const { return folder / "wtt.json"; }

    /// Saves on the save thread; the outcomes land in outcomes when the completions run.
    void SaveLater(const Purse& purse, const fs::path& path) {
        // The completion captures the fixture, so a test has to run it, through Flush or Update,
        // before the fixture is destroyed.
        SavePackage::SaveInBackground(
            purse, path,
            [this](ESaveOutcome outcome, const std::string& message) {
                outcomes.push_back(outcome);
                messages.push_back(message);
            },
            true);
    }

    // Filled in pairs: the message at an index belongs to the outcome at the same index.
    std::vector<ESaveOutcome> outcomes;
    std::vector<std::string> messages;
};

TEST_F(SaveThreadTest, ALoadRightAfterASaveReadsWhatWasSaved) {
    SaveLater(First, Wallet());
    EXPECT_EQ(LoadPurse(Wallet()).record, First);
    SaveLater(Second, Wallet());
    // Asked for straight after Second, which may or may not be written by now. The load has to
    // give Third in both cases, and all three completions still report.
    SaveLater(Third, Wallet());
    EXPECT_EQ(LoadPurse(Wallet()).record, Third);
    SaveThread::Instance().Flush();
    EXPECT_THAT(outcomes, ElementsAre(ESaveOutcome::Success, ESaveOutcome::Success, ESaveOutcome::Success));
}

TEST_F(SaveThreadTest, CompletionsWaitForTheGameThread) {
    SaveLater(First, Wallet());
    // Waits for this file's write but leaves its completion queued, unlike Flush, after which the
    // other tests find their outcomes without calling Update.
    SaveThread::Instance().Settle(Wallet());
    EXPECT_TRUE(outcomes.empty()) << "written, but the handler runs on the game thread's next update";
    SaveThread::Instance().Update();
    EXPECT_THAT(outcomes, ElementsAre(ESaveOutcome::Success));
}

TEST_F(SaveThreadTest, SavesOfAFileThatWaitBecomeOneWriteOfTheLatest) {
    SaveLater(First, Wallet());
    // First must be on disk before the gate closes, as it is what the backup is expected to hold
    // later.
    SaveThread::Instance().Flush();
    {
        // The gate's job is for a different path, so the wallet saves below wait behind it without
        // merging with it.
        Gate gate(folder / "elsewhere");
        SaveLater(Second, Wallet());
        SaveLater(Third, Wallet());
    }
    SaveThread::Instance().Flush();
    EXPECT_EQ(LoadPurse(Wallet()).record, Third);
    // The backup holds what the file held before its last write. Writing Second and then Third
    // would have left Second here.
    EXPECT_EQ(LoadPurse(SavePackage::BackupPath(Wallet())).record, First) << "Second was never written";
    EXPECT_THAT(outcomes, ElementsAre(ESaveOutcome::Success, ESaveOutcome::Success, ESaveOutcome::Success))
        << "every handler runs once";
}

TEST_F(SaveThreadTest, SavesMadeTogetherTakeThePlaceOfAWaitingSaveOfOneOfTheirFiles) {
    const fs::path other = folder / "pgs.json";
    SaveLater(Third, Wallet());
    SaveThread::Instance().Flush();
    // Drops Third's success, so the three outcomes below are those of First and the two saves of
    // the set.
    outcomes.clear();
    {
        Gate gate(folder / "elsewhere");
        SaveLater(First, Wallet());
        // Declared after the gate and so destroyed before it: the set is complete while the save
        // thread is still held and First is still waiting.
        SaveTogether together;
        SaveLater(Second, Wallet());
        SaveLater(Second, other);
    }
    SaveThread::Instance().Flush();
    EXPECT_EQ(LoadPurse(Wallet()).record, Second);
    EXPECT_EQ(LoadPurse(other).record, Second);
    EXPECT_EQ(LoadPurse(SavePackage::BackupPath(Wallet())).record, Third) << "First was never written";
    EXPECT_THAT(outcomes, ElementsAre(ESaveOutcome::Success, ESaveOutcome::Success, ESaveOutcome::Success))
        << "every handler runs once";
    EXPECT_FALSE(fs::exists(SaveJournal::File(folder))) << "the journal goes once the set is written";
}

TEST_F(SaveThreadTest, ADamagedJournalIsSetAsideAndEachFileKeepsWhatItHad) {
    SaveLater(First, Wallet());
    SaveThread::Instance().Flush();
    WriteBytes(SaveJournal::File(folder), "MOOSAVE2 and then nothing of use");
    // This load is what deals with the journal: no save comes between it and the two checks below,
    // so it has to run before them.
    EXPECT_EQ(LoadPurse(Wallet()).record, First);
    EXPECT_FALSE(fs::exists(SaveJournal::File(folder)));
    EXPECT_EQ(ReadBytes(SaveJournal::File(folder).string() + ".damaged-1"), "MOOSAVE2 and then nothing of use");
}

TEST_F(SaveThreadTest, WritesRunInTheOrderFirstAskedFor) {
    std::vector<std::string> order;  // written by the save thread, read after Flush
    const auto job = [&order](std::string name) {
        // The name is copied because the parameter is gone by the time the save thread runs the
        // job; the vector is shared by reference and outlives the Flush.
        return [&order, name] {
            order.push_back(name);
            return SaveThread::Result{};
        };
    };
    {
        Gate gate(folder / "gate");
        SaveThread::Instance().Write(folder / "a", job("a1"), {});
        SaveThread::Instance().Write(folder / "b", job("b"), {});
        // Replaces the waiting a1 but keeps its place in the queue, giving a2, b. Joining at the
        // end would give b, a2.
        SaveThread::Instance().Write(folder / "a", job("a2"), {});
    }
    SaveThread::Instance().Flush();
    EXPECT_THAT(order, ElementsAre("a2", "b"));
}

TEST_F(SaveThreadTest, AFailedWriteIsLoggedNamingTheFileAndTheNextSaveWritesIt) {
    SaveLater(First, Wallet());
    SaveThread::Instance().Flush();
    {
        // A file size limit stands in for a full disk: the write fails part-way.
        FullDisk full;
        SaveLater(Second, Wallet());
        // Flushed inside the block, so the write is tried while the limit still holds.
        SaveThread::Instance().Flush();
    }
    // An assertion that stops the test, since messages.back() below needs at least one message.
    ASSERT_THAT(outcomes, ElementsAre(ESaveOutcome::Success, ESaveOutcome::Error));
    EXPECT_THAT(messages.back(), HasSubstr(Wallet().string()));
    EXPECT_EQ(SaveStatus::Problem(folder), ESaveProblem::NoSpace);
    EXPECT_EQ(LoadPurse(Wallet()).record, First) << "the last good save stays";

    SaveLater(Third, Wallet());
    SaveThread::Instance().Flush();
    EXPECT_EQ(outcomes.back(), ESaveOutcome::Success);
    EXPECT_EQ(LoadPurse(Wallet()).record, Third);
    EXPECT_EQ(SaveStatus::Problem(folder), ESaveProblem::None) << "space is back";
}

TEST_F(SaveThreadTest, AFolderLeftWhereTheTemporaryFileGoesIsMovedAsideAndTheSaveIsWritten) {
    const fs::path temporary = Wallet().string() + ".tmp";
    fs::create_directory(temporary);
    // The folder has content, so it cannot be removed as an empty one. The unnamed stream closes
    // at the end of the statement, before the save starts.
    std::ofstream(temporary / "inside") << "x";
    SaveLater(First, Wallet());
    SaveThread::Instance().Flush();
    EXPECT_THAT(outcomes, ElementsAre(ESaveOutcome::Success));
    EXPECT_EQ(LoadPurse(Wallet()).record, First);
    EXPECT_TRUE(fs::exists(temporary.string() + ".damaged-1/inside")) << "moved aside, not emptied";
}

class StoredSettingsThreadTest : public TempDataFolder {
protected:
    /// Holds the settings file's write lock from another connection, as another program might.
    class Locker {
    public:
        explicit Locker(const fs::path& file) {
            sqlite3_open(file.c_str(), &db);
            // Takes the lock at once rather than at the first write, so it is held when the
            // constructor returns.
            sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        }
        // Closing with the transaction still open rolls it back, which frees the file too.
        ~Locker() { sqlite3_close(db); }
        void Release() { sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr); }

    private:
        sqlite3* db = nullptr;
    };
};

TEST_F(StoredSettingsThreadTest, SaveReturnsBeforeTheFileIsWrittenAndFlushWaitsForIt) {
    StoredSettings::SetInt("Coins", 1);
    StoredSettings::Save();
    StoredSettings::SetInt("Coins", 2);
    StoredSettings::SetString("Skin", "gold");
    StoredSettings::Save();
    EXPECT_EQ(StoredSettings::GetInt("Coins"), 2) << "read from memory at once";
    SaveThread::Instance().Flush();
    EXPECT_EQ(RowInFile("Coins"), "2");
    EXPECT_EQ(RowInFile("Skin"), "gold");
}

TEST_F(StoredSettingsThreadTest, ChangesThatFailToReachTheFileAreLoggedAndGoWithTheNextSave) {
    StoredSettings::SetInt("Kept", 1);
    StoredSettings::Save();
    // Puts the row in the file, so that the deletion below has something to remove.
    SaveThread::Instance().Flush();
    Locker locker(folder / "settings.db");
    const int warnings = Log::WarningCount();
    StoredSettings::SetInt("Level", 7);
    StoredSettings::DeleteKey("Kept");
    StoredSettings::Save();
    SaveThread::Instance().Flush();
    EXPECT_GT(Log::WarningCount(), warnings);
    EXPECT_THAT(Log::LastMessage(), HasSubstr((folder / "settings.db").string()));
    // RowInFile also gives nothing when it cannot read the file. With the lock gone first, an
    // empty answer means there is no such row.
    locker.Release();
    EXPECT_FALSE(RowInFile("Level"));

    StoredSettings::Save();  // nothing new: the failed changes go again
    SaveThread::Instance().Flush();
    EXPECT_EQ(RowInFile("Level"), "7");
    // The deletion was retried along with the new value; keeping only changed values would have
    // left this row behind.
    EXPECT_FALSE(RowInFile("Kept"));
}

TEST_F(StoredSettingsThreadTest, AFileHeldByAnotherProgramAtTheStartIsWrittenOnceItIsFree) {
    StoredSettings::SetInt("Kept", 1);
    StoredSettings::Save();
    SaveThread::Instance().Flush();
    {
        Locker locker(folder / "settings.db");
        // The store starts without having read Kept, so the later write must add to the file's
        // rows instead of replacing them with what memory holds.
        Restart();  // cannot read it: another program holds it
        StoredSettings::SetInt("Level", 7);
        StoredSettings::Save();
        SaveThread::Instance().Flush();
        EXPECT_FALSE(RowInFile("Level"));
        locker.Release();
    }
    StoredSettings::Save();
    SaveThread::Instance().Flush();
    EXPECT_EQ(RowInFile("Level"), "7") << "written once the file is free";
    EXPECT_EQ(RowInFile("Kept"), "1") << "and what the file held stays";
}

TEST_F(StoredSettingsThreadTest, ADamagedFileFoundWhileWritingIsStartedAgainWithEverySetting) {
    StoredSettings::SetInt("Old", 1);
    StoredSettings::Save();
    SaveThread::Instance().Flush();
    // Damage behind the open connection: the next write finds it.
    {
        // Opening for both reading and writing keeps the rest of the file. Only its first 100
        // bytes are overwritten, where SQLite keeps its header, and the block's end closes the
        // stream before the next save.
        std::fstream file(folder / "settings.db", std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(0);
        file << std::string(100, '\x5a');
    }
    StoredSettings::SetInt("New", 2);
    StoredSettings::Save();
    SaveThread::Instance().Flush();
    EXPECT_TRUE(fs::exists(folder / "settings.db.damaged-1")) << "the damaged file is kept";
    // Reads the settings back from the new file instead of memory. Old did not change after its
    // first save, so finding it shows that more than the latest change was written.
    Restart();
    EXPECT_EQ(StoredSettings::GetInt("Old"), 1);
    EXPECT_EQ(StoredSettings::GetInt("New"), 2);
}

}  // namespace
}  // namespace moo::test
