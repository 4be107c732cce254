/*
 * Breaks the save folder in ways a player or a machine can (a folder or link where a file belongs,
 * a lost or misshapen key, a full disk) and checks both what the package reports and which bytes
 * stay on disk. A typical test saves two purses, applies one fault, then loads and saves again and
 * compares raw bytes taken before the fault. The problem noted in SaveStatus outlives a single
 * call, so tests that put the key back reset it before loading again.
 */
#include "SaveFiles.h"

#include "platform/core/Log.h"
#include "platform/storage/SaveStatus.h"

#include <gmock/gmock.h>

namespace moo::test {
namespace {

using ::testing::HasSubstr;

// The three purses differ in every field, so comparing a loaded record with them tells which
// version came back. First has no list at all, which also covers the absent optional.
const Purse First{120, 4, 1, std::nullopt};
const Purse Second{999, 17, 0, std::vector<std::int32_t>{3, 0, 5}};
const Purse Third{5, 5, 5, std::vector<std::int32_t>{1}};

class SaveFaultsTest : public TempDataFolder {
protected:
    fs::path Wallet() const { return folder / "wtt.json"; }
    fs::path Key() const { return SavePackage::KeyFile(); }
    // The suffix goes after the whole name, extension included: wtt.json with n = 2 gives
    // wtt.json.damaged-2.
    fs::path Aside(const fs::path& file, int n = 1) const { return file.string() + ".damaged-" + std::to_string(n); }

    /// First, then Second: the record and its kept version, both good.
    void SaveTwoVersions() {
        // The second save turns First into the kept version. A later load that gives First
        // therefore fell back, and one that gives Second read the record itself.
        ASSERT_EQ(SavePurse(First, Wallet()), ESaveOutcome::Success);
        ASSERT_EQ(SavePurse(Second, Wallet()), ESaveOutcome::Success);
    }
};

TEST_F(SaveFaultsTest, AFolderInPlaceOfTheSaveIsDamageTheKeptVersionIsUsedAndTheFolderIsKept) {
    SaveTwoVersions();
    fs::remove(Wallet());
    fs::create_directory(Wallet());
    // With a file inside, the folder is not empty, so a plain remove of it would fail, and
    // clearing it out would show in the last check.
    std::ofstream(Wallet() / "inside") << "something of the player's";

    const LoadResult loaded = LoadPurse(Wallet());
    EXPECT_EQ(loaded.outcome, ESaveOutcome::Success);
    EXPECT_EQ(loaded.record, First);

    // A file cannot be renamed over a folder, so this save succeeds only if the folder is first
    // moved out of the way, here to wtt.json.damaged-1.
    ASSERT_EQ(SavePurse(Third, Wallet()), ESaveOutcome::Success);
    EXPECT_EQ(LoadPurse(Wallet()).record, Third);
    EXPECT_TRUE(fs::exists(Aside(Wallet()) / "inside")) << "the folder is moved aside, not emptied";
}

TEST_F(SaveFaultsTest, AFolderInPlaceOfTheKeyIsLeftAloneAndNothingIsWrittenUntilTheKeyIsBack) {
    SaveTwoVersions();
    // Both are read before the fault: the key to put it back later, the sealed record to prove
    // that the refused save left it byte for byte the same.
    const std::string key = ReadBytes(Key());
    const std::string sealed = ReadBytes(Wallet());
    fs::remove(Key());
    fs::create_directory(Key());

    EXPECT_EQ(LoadPurse(Wallet()).outcome, ESaveOutcome::Error);
    EXPECT_EQ(SavePurse(Third, Wallet()), ESaveOutcome::Error);
    EXPECT_TRUE(fs::is_directory(Key())) << "no key is made in its place";
    // Unlike a folder in the record's place, one in the key's place is not moved aside, since
    // records sealed with the lost key are still there.
    EXPECT_FALSE(fs::exists(Aside(Key())));
    EXPECT_EQ(ReadBytes(Wallet()), sealed) << "the record is not written over";
    EXPECT_EQ(SaveStatus::Problem(folder), ESaveProblem::KeyUnusable);

    fs::remove(Key());
    WriteBytes(Key(), key);
    SaveStatus::Reset();  // the next start
    // Second, not Third: the save refused above left no trace in the record.
    EXPECT_EQ(LoadPurse(Wallet()).record, Second);
}

TEST_F(SaveFaultsTest, ADataFolderThatIsAFileIsSaidToBeUnusableAndNoKeyIsSaidToBeMade) {
    const fs::path file = folder / "not-a-folder";
    WriteBytes(file, "a file");
    Paths::SetDataFolder(file);
    // This path runs through a plain file, so nothing can exist there. Loading finds no data,
    // while saving needs the folder and has to fail.
    const fs::path wallet = file / "wtt.json";
    EXPECT_EQ(LoadPurse(wallet).outcome, ESaveOutcome::NoData) << "nothing is there";
    std::string message;
    EXPECT_EQ(SavePurse(First, wallet, true, &message), ESaveOutcome::Error);
    EXPECT_THAT(message, HasSubstr("cannot be used: it is not a folder"));
    EXPECT_THAT(Log::LastMessage(), ::testing::Not(HasSubstr("is made")));
    EXPECT_EQ(SaveStatus::Problem(file), ESaveProblem::Unreadable);
    EXPECT_EQ(ReadBytes(file), "a file");
    // The data folder is a setting of the whole process, so it goes back to the fixture's own
    // before the test ends.
    Paths::SetDataFolder(folder);
}

// Purse holds only numbers; a text field is needed to try bytes that are not UTF-8.
struct Named {
    std::int32_t level = 1;
    std::string name = "cow";
    static constexpr auto Describe() {
        return DescribeRecord<Named>("Named", MOO_FIELD(Named, level), MOO_FIELD(Named, name));
    }
};

TEST_F(SaveFaultsTest, ATextThatIsNotUtf8IsRefusedAndTheFileKeepsItsLastSave) {
    const auto save = [this](const Named& record, std::string& message) {
        // Starts as NoData, which neither check below accepts, so a handler that did not run
        // before Save returned would fail the test.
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
    // The bytes ff and fe occur in no valid UTF-8 text. The second escape ends at fe because the s
    // after it is not a hex digit.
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

// One test body runs once for each fault; the fixture brings the folder and paths, the interface
// brings GetParam.
class KeyFaultTest : public SaveFaultsTest, public ::testing::WithParamInterface<EKeyFault> {
protected:
    void Fault() {
        const std::string key = ReadBytes(Key());
        switch (GetParam()) {
            case EKeyFault::Missing:
                fs::remove(Key());
                break;
            case EKeyFault::Truncated:
                // Keeps 20 of the key's 32 bytes.
                WriteBytes(Key(), key.substr(0, 20));
                break;
            case EKeyFault::OverLong:
                // One byte too many, 33 in all, with the right key in front: it has to be refused
                // for its length, not cut down and used.
                WriteBytes(Key(), key + "\n");
                break;
            case EKeyFault::Link:
                // The link leads to the right key bytes, so a refusal here can only be about the
                // link itself.
                WriteBytes(folder / "elsewhere", key);
                fs::remove(Key());
                fs::create_symlink(folder / "elsewhere", Key());
                break;
        }
    }
};

TEST_P(KeyFaultTest, NothingIsMovedNorWrittenAndTheOldKeyPutBackRestoresEveryRecord) {
    SaveTwoVersions();
    const std::string oldKey = ReadBytes(Key());
    const std::string sealed = ReadBytes(Wallet());
    const std::string kept = ReadBytes(SavePackage::BackupPath(Wallet()));
    Fault();

    const LoadResult loaded = LoadPurse(Wallet());
    EXPECT_EQ(loaded.outcome, ESaveOutcome::Error) << "the owner plays from defaults";
    EXPECT_THAT(loaded.message, HasSubstr(Key().string())) << "the reason names the key";
    std::string message;
    EXPECT_EQ(SavePurse(Third, Wallet(), true, &message), ESaveOutcome::Error);
    EXPECT_THAT(message, HasSubstr("not written"));
    EXPECT_EQ(SaveStatus::Problem(folder),
              GetParam() == EKeyFault::Missing ? ESaveProblem::KeyMissing : ESaveProblem::KeyUnusable);
    EXPECT_EQ(ReadBytes(Wallet()), sealed) << "the record is not written over";
    EXPECT_EQ(ReadBytes(SavePackage::BackupPath(Wallet())), kept);
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_THAT(entry.path().string(), ::testing::Not(HasSubstr(".damaged"))) << "nothing is moved aside";
    if (GetParam() == EKeyFault::Missing) {
        // symlink_status does not follow links, so even a link that leads nowhere would count as
        // something made here.
        EXPECT_FALSE(fs::exists(fs::symlink_status(Key()))) << "no key is made";
    }

    // The player puts the old key back; at the next start every record is there, nothing renamed by hand.
    fs::remove(Key());
    // The remove before this matters for the Link case: WriteBytes follows links, so without it
    // the bytes would go to the link's target and the link would stay.
    WriteBytes(Key(), oldKey);
    SaveStatus::Reset();
    EXPECT_EQ(LoadPurse(Wallet()).record, Second);
    ASSERT_EQ(SavePurse(Third, Wallet()), ESaveOutcome::Success);
    EXPECT_EQ(LoadPurse(Wallet()).record, Third);
}

INSTANTIATE_TEST_SUITE_P(Fault, KeyFaultTest,
                         ::testing::Values(EKeyFault::Missing, EKeyFault::Truncated, EKeyFault::OverLong,
                                           EKeyFault::Link),
                         [](const ::testing::TestParamInfo<EKeyFault>& fault) {
                             // These become the last part of each test's name, so gtest needs them
                             // to be unique and free of spaces and punctuation.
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

TEST_F(SaveFaultsTest, ADamagedKeyThatSealedNothingIsKeptUnderItsOwnNumberAndANewOneMade) {
    WriteBytes(Key(), "first damage");
    ASSERT_EQ(SavePurse(Third, Wallet()), ESaveOutcome::Success);
    // Both versions must go before the key is damaged again. With a sealed record still present
    // the save would be refused, as in KeyFaultTest, instead of making a new key.
    fs::remove(Wallet());
    fs::remove(SavePackage::BackupPath(Wallet()));
    WriteBytes(Key(), "second damage");
    ASSERT_EQ(SavePurse(Third, Wallet()), ESaveOutcome::Success);
    EXPECT_EQ(ReadBytes(Aside(Key(), 1)), "first damage");
    EXPECT_EQ(ReadBytes(Aside(Key(), 2)), "second damage");
    EXPECT_FALSE(fs::exists(Key().string() + ".tmp")) << "the key is written through a temporary file";
    EXPECT_EQ(LoadPurse(Wallet()).record, Third);
}

TEST_F(SaveFaultsTest, ATemporaryFileThatIsALinkIsReplacedNotWrittenThrough) {
    WriteBytes(folder / "precious", "not a save");
    // The link waits under the name the save uses for its temporary file. Opening that name
    // without care would write the sealed record into the target.
    fs::create_symlink(folder / "precious", Wallet().string() + ".tmp");
    ASSERT_EQ(SavePurse(First, Wallet()), ESaveOutcome::Success);
    EXPECT_EQ(ReadBytes(folder / "precious"), "not a save");
    EXPECT_EQ(LoadPurse(Wallet()).record, First);
}

TEST_F(SaveFaultsTest, AKeyThatIsALinkNeverChangesItsTargetsMode) {
    ASSERT_EQ(SavePurse(First, Wallet()), ESaveOutcome::Success);
    WriteBytes(folder / "shared", ReadBytes(Key()));
    // Sets the mode to exactly 0644. A key that is a plain file is narrowed to its owner on load;
    // through a link that would change a file elsewhere.
    fs::permissions(folder / "shared",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    fs::remove(Key());
    fs::create_symlink(folder / "shared", Key());

    // The outcome is not looked at: only the target's mode and the link matter here.
    LoadPurse(Wallet());
    EXPECT_EQ(fs::status(folder / "shared").permissions() & fs::perms::others_read, fs::perms::others_read);
    EXPECT_EQ(fs::symlink_status(Key()).type(), fs::file_type::symlink) << "the link stays; no key is made over it";
}

TEST_F(SaveFaultsTest, ASaveThatFailsOnAFullDiskLeavesNoTemporaryFileAndKeepsTheRecord) {
    SaveTwoVersions();
    std::string message;
    {
        // The inner block ends this object's life before the checks, so that the load below no
        // longer runs under it.
        FullDisk full;
        EXPECT_EQ(SavePurse(Third, Wallet(), true, &message), ESaveOutcome::Error);
    }
    EXPECT_THAT(message, HasSubstr(Wallet().string()));
    EXPECT_FALSE(fs::exists(fs::symlink_status(Wallet().string() + ".tmp")));
    EXPECT_EQ(LoadPurse(Wallet()).record, Second);
}

}  // namespace
}  // namespace moo::test
