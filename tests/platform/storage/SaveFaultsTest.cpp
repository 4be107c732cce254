/*
 * Damages the save folder in ways a real disk can and checks that no earlier data is lost. Most
 * tests save First and then Second, which leaves Second as the record and First as its kept
 * version, then break the record, the key or the temporary file. What the next load and save
 * return shows which version was used. Whatever stood in the way must turn up beside its old place
 * under a numbered name, and putting the old key back must make the old records readable again.
 */
#include "SaveFiles.h"

#include "platform/core/Log.h"

#include <gmock/gmock.h>

#include <sys/resource.h>

#include <csignal>

namespace moo::test {
namespace {

using ::testing::HasSubstr;

// The three records differ from one another, so a loaded one tells which save it came from.
const Purse First{120, 4, 1, std::nullopt};
const Purse Second{999, 17, 0, std::vector<std::int32_t>{3, 0, 5}};
const Purse Third{5, 5, 5, std::vector<std::int32_t>{1}};

class SaveFaultsTest : public TempDataFolder {
protected:
    fs::path Wallet() const { return folder / "wtt.json"; }
    fs::path Key() const { return SavePackage::KeyFile(); }
    // For wtt.json the first such name is wtt.json.damaged-1.
    fs::path Aside(const fs::path& file, int n = 1) const { return file.string() + ".damaged-" + std::to_string(n); }

    /// First, then Second: the record and its kept version, both good.
    void SaveTwoVersions() {
        ASSERT_EQ(SavePurse(First, Wallet()), ESaveOutcome::Success);
        ASSERT_EQ(SavePurse(Second, Wallet()), ESaveOutcome::Success);
    }
};

TEST_F(SaveFaultsTest, AFolderInPlaceOfTheSaveIsDamageTheKeptVersionIsUsedAndTheFolderIsKept) {
    SaveTwoVersions();
    fs::remove(Wallet());
    fs::create_directory(Wallet());
    std::ofstream(Wallet() / "inside") << "something of the player's";

    const LoadResult loaded = LoadPurse(Wallet());
    EXPECT_EQ(loaded.outcome, ESaveOutcome::Success);
    // The second save moved First to the kept version, so that is the newest good record left once
    // Second is removed.
    EXPECT_EQ(loaded.record, First);

    ASSERT_EQ(SavePurse(Third, Wallet()), ESaveOutcome::Success);
    EXPECT_EQ(LoadPurse(Wallet()).record, Third);
    EXPECT_TRUE(fs::exists(Aside(Wallet()) / "inside")) << "the folder is moved aside, not emptied";
}

TEST_F(SaveFaultsTest, AFolderInPlaceOfTheKeyIsKeptAndLoadsReportAnError) {
    SaveTwoVersions();
    // Read before the key is removed, so that it can be put back further down.
    const std::string key = ReadBytes(Key());
    fs::remove(Key());
    fs::create_directory(Key());

    const LoadResult loaded = LoadPurse(Wallet());
    EXPECT_EQ(loaded.outcome, ESaveOutcome::Error);
    EXPECT_TRUE(fs::is_directory(Aside(Key())));
    EXPECT_EQ(fs::file_size(Key()), 32u) << "a new key is made";
    // The failed load set only the key aside. The record stayed where it was, so it opens again as
    // soon as its own key is back.
    WriteBytes(Key(), key);
    EXPECT_EQ(LoadPurse(Wallet()).record, Second);
}

// Purse has no text field, so the test of invalid text needs a record of its own.
struct Named {
    std::int32_t level = 1;
    std::string name = "cow";
    static constexpr auto Describe() {
        return DescribeRecord<Named>("Named", MOO_FIELD(Named, level), MOO_FIELD(Named, name));
    }
};

TEST_F(SaveFaultsTest, ATextThatIsNotUtf8IsRefusedAndTheFileKeepsItsLastSave) {
    const auto save = [this](const Named& record, std::string& message) {
        // Starts at a value that neither check below expects, so a handler that never ran cannot
        // pass for a result.
        ESaveOutcome result = ESaveOutcome::NoData;
        SavePackage::Save(
            record, Wallet(),
            [&](ESaveOutcome outcome, const std::string& text) {
                result = outcome;
                message = text;
            },
            true);
        return result;
    };
    std::string message;
    ASSERT_EQ(save(Named{4, "Daisy"}, message), ESaveOutcome::Success);
    // The bytes FF and FE never occur in UTF-8. The letter s after them is no hexadecimal digit,
    // so it ends the escape.
    EXPECT_EQ(save(Named{5, "Dai\xff\xfesy"}, message), ESaveOutcome::Error);
    EXPECT_THAT(message, HasSubstr("UTF-8"));
    EXPECT_THAT(message, HasSubstr(Wallet().string()));

    std::optional<Named> loaded;
    SavePackage::Load<Named>(
        Wallet(), [&](std::optional<Named> record, ESaveOutcome, const std::string&) { loaded = record; }, true);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->level, 4);
    EXPECT_EQ(loaded->name, "Daisy");
}

enum class EKeyFault { Missing, Truncated, OverLong, Link };

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base
// beside the one SaveFaultsTest already has.
class KeyFaultTest : public SaveFaultsTest, public ::testing::WithParamInterface<EKeyFault> {
protected:
    void Fault() {
        const std::string key = ReadBytes(Key());
        switch (GetParam()) {
            case EKeyFault::Missing:
                fs::remove(Key());
                break;
            case EKeyFault::Truncated:
                // 20 of the key's 32 bytes.
                WriteBytes(Key(), key.substr(0, 20));
                break;
            case EKeyFault::OverLong:
                // 33 bytes, of which the first 32 are still the right key: the length alone must
                // make it invalid.
                WriteBytes(Key(), key + "\n");
                break;
            case EKeyFault::Link:
                // The target holds the right key, so it is the link itself that has to be refused.
                WriteBytes(folder / "elsewhere", key);
                fs::remove(Key());
                fs::create_symlink(folder / "elsewhere", Key());
                break;
        }
    }
};

TEST_P(KeyFaultTest, TheRecordsItSealedAreMovedAsideNotOverwrittenAndReadAgainWithTheOldKey) {
    SaveTwoVersions();
    const std::string oldKey = ReadBytes(Key());
    Fault();

    EXPECT_EQ(LoadPurse(Wallet()).outcome, ESaveOutcome::Error) << "the owner starts from defaults";
    ASSERT_EQ(SavePurse(Third, Wallet()), ESaveOutcome::Success);
    // The second save also fills the place of the kept version. Had the old files not been moved
    // aside, both would be overwritten by now.
    ASSERT_EQ(SavePurse(Third, Wallet()), ESaveOutcome::Success);
    EXPECT_EQ(LoadPurse(Wallet()).record, Third) << "new saves work under the new key";
    EXPECT_NE(ReadBytes(Key()), oldKey);
    // A key that was missing leaves nothing to move aside.
    if (GetParam() != EKeyFault::Missing) {
        // symlink_status looks at the link itself and doesn't follow it, which the Link case
        // needs.
        EXPECT_TRUE(fs::exists(fs::symlink_status(Aside(Key()))));
    }

    // The player (or support) puts the old key and the kept record back: nothing was lost.
    fs::remove(Key());
    WriteBytes(Key(), oldKey);
    // The rename replaces the record saved under the new key, which the old key could not open.
    fs::rename(Aside(Wallet()), Wallet());
    EXPECT_EQ(LoadPurse(Wallet()).record, Second);
    fs::rename(Aside(SavePackage::BackupPath(Wallet())), Wallet());
    EXPECT_EQ(LoadPurse(Wallet()).record, First);
}

INSTANTIATE_TEST_SUITE_P(Fault, KeyFaultTest,
                         ::testing::Values(EKeyFault::Missing, EKeyFault::Truncated, EKeyFault::OverLong,
                                           EKeyFault::Link),
                         [](const ::testing::TestParamInfo<EKeyFault>& fault) {
                             // GoogleTest builds the test's name from this, so each case needs its
                             // own name made of letters, digits or underscores.
                             switch (fault.param) {
                                 case EKeyFault::Missing:
                                     return "Missing";
                                 case EKeyFault::Truncated:
                                     return "Truncated";
                                 case EKeyFault::OverLong:
                                     return "OverLong";
                                 case EKeyFault::Link:
                                     return "Link";
                             }
                             return "";
                         });

TEST_F(SaveFaultsTest, EveryDamagedKeyIsKeptUnderItsOwnNumber) {
    SaveTwoVersions();
    WriteBytes(Key(), "first damage");
    ASSERT_EQ(SavePurse(Third, Wallet()), ESaveOutcome::Success);
    WriteBytes(Key(), "second damage");
    // This save meets a damaged key while number 1 is already taken, so it must go on to number 2
    // and not replace the first.
    ASSERT_EQ(SavePurse(Third, Wallet()), ESaveOutcome::Success);
    EXPECT_EQ(ReadBytes(Aside(Key(), 1)), "first damage");
    EXPECT_EQ(ReadBytes(Aside(Key(), 2)), "second damage");
    EXPECT_FALSE(fs::exists(Key().string() + ".tmp")) << "the key is written through a temporary file";
}

TEST_F(SaveFaultsTest, ATemporaryFileThatIsALinkIsReplacedNotWrittenThrough) {
    WriteBytes(folder / "precious", "not a save");
    // Opening this path for writing would follow the link and overwrite the file behind it.
    fs::create_symlink(folder / "precious", Wallet().string() + ".tmp");
    ASSERT_EQ(SavePurse(First, Wallet()), ESaveOutcome::Success);
    EXPECT_EQ(ReadBytes(folder / "precious"), "not a save");
    EXPECT_EQ(LoadPurse(Wallet()).record, First);
}

TEST_F(SaveFaultsTest, AKeyThatIsALinkNeverChangesItsTargetsMode) {
    ASSERT_EQ(SavePurse(First, Wallet()), ESaveOutcome::Success);
    WriteBytes(folder / "shared", ReadBytes(Key()));
    // Readable by everyone, unlike a private key file. Changing permissions by path follows links,
    // so tightening the mode at the key's path would take the read right from this file.
    fs::permissions(folder / "shared",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    fs::remove(Key());
    fs::create_symlink(folder / "shared", Key());

    LoadPurse(Wallet());
    EXPECT_EQ(fs::status(folder / "shared").permissions() & fs::perms::others_read, fs::perms::others_read);
    EXPECT_EQ(fs::symlink_status(Key()).type(), fs::file_type::regular) << "the link is kept aside, a key made";
}

// A file size limit stands in for a full disk: the write fails part-way.
class FullDisk {
public:
    FullDisk() {
        // Going over the size limit raises SIGXFSZ, which ends the process by default. Ignored, it
        // lets the write fail with an error, as a full disk would, so this must come before the
        // limit is lowered.
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit small = previous;
        // Only the soft limit drops, to 16 bytes. The hard limit stays, because an ordinary
        // process could not raise it again in the destructor.
        small.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FullDisk() {
        // The limit goes back up before the old handler returns, so no write can meet the small
        // limit with the default action in force.
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit previous{};
    void (*previousHandler)(int) = nullptr;
};

TEST_F(SaveFaultsTest, ASaveThatFailsOnAFullDiskLeavesNoTemporaryFileAndKeepsTheRecord) {
    SaveTwoVersions();
    std::string message;
    {
        // The limit holds for the whole process, so the scope covers just the save and ends before
        // the other checks.
        FullDisk full;
        EXPECT_EQ(SavePurse(Third, Wallet(), true, &message), ESaveOutcome::Error);
    }
    EXPECT_THAT(message, HasSubstr(Wallet().string()));
    EXPECT_FALSE(fs::exists(fs::symlink_status(Wallet().string() + ".tmp")));
    EXPECT_EQ(LoadPurse(Wallet()).record, Second);
}

}  // namespace
}  // namespace moo::test
