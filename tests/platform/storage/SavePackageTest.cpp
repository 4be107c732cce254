/*
 * Checks the save format and its way back from damage: a purse is saved, files on disk are changed
 * by hand, and a further load or save shows whether the newest version, the kept one or an error
 * naming the file comes back. A record opens only with the key in the current data folder, so
 * pointing Paths elsewhere changes which records can be read. That folder, the settings store and
 * the log belong to the whole process, and tests that move the folder set it back.
 */
#include "SaveFiles.h"

#include "platform/core/Log.h"
#include "platform/services/LocalNotifications.h"
#include "platform/storage/DurableFile.h"
#include "platform/storage/SavePackage.h"
#include "platform/storage/SaveThread.h"

#include <sys/stat.h>

#include <gmock/gmock.h>

#include <sodium.h>

namespace moo::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

const Purse First{120, 4, 1, std::nullopt};
const Purse Second{999, 17, 0, std::vector<std::int32_t>{3, 0, 5}};
Purse Third() { return {5, 5, 5, std::vector<std::int32_t>{1}}; }

class SavePackageTest : public TempDataFolder {
protected:
    fs::path Wallet() const { return folder / "wtt.json"; }
};

TEST_F(SavePackageTest, RoundTripKeepsEveryFieldAndSealsTheText) {
    ASSERT_EQ(SavePurse(Second, Wallet()), ESaveOutcome::Success);
    // The member names appear as they are in the plain form, so finding one here would mean the
    // text was stored unsealed.
    EXPECT_THAT(ReadBytes(Wallet()), ::testing::Not(HasSubstr("freeCurrency"))) << "the file is sealed";

    const LoadResult loaded = LoadPurse(Wallet());
    EXPECT_EQ(loaded.calls, 1);
    EXPECT_EQ(loaded.outcome, ESaveOutcome::Success);
    ASSERT_TRUE(loaded.record);
    EXPECT_EQ(*loaded.record, Second);
    EXPECT_FALSE(fs::exists(Wallet().string() + ".tmp")) << "no temporary file is left behind";
}

TEST_F(SavePackageTest, PlainTextHasOneMemberPerFieldNamedAsTheField) {
    // With sealing off the file is bare JSON, which lets the test parse it without the package.
    ASSERT_EQ(SavePurse(First, Wallet(), false), ESaveOutcome::Success);
    const nlohmann::json doc = nlohmann::json::parse(ReadBytes(Wallet()));
    std::vector<std::string> members;
    for (const auto& item : doc.items()) members.push_back(item.key());
    EXPECT_THAT(members, UnorderedElementsAre("freeCurrency", "premiumCurrency", "extraLives", "unlocked"));
    EXPECT_EQ(doc["freeCurrency"], 120);
    EXPECT_TRUE(doc["unlocked"].is_null()) << "an absent list is still written";
}

TEST_F(SavePackageTest, MissingFileIsNoData) {
    const LoadResult loaded = LoadPurse(Wallet());
    // A missing file still gets its one call of the handler; an owner waiting for it is not left
    // hanging.
    EXPECT_EQ(loaded.calls, 1);
    EXPECT_EQ(loaded.outcome, ESaveOutcome::NoData);
    EXPECT_FALSE(loaded.record);
}

TEST_F(SavePackageTest, KeyIsPrivateToTheUserAndMadeOnce) {
    ASSERT_EQ(SavePurse(First, Wallet()), ESaveOutcome::Success);
    const fs::path key = SavePackage::KeyFile();
    EXPECT_EQ(key.parent_path(), folder);
    ASSERT_TRUE(fs::exists(key));
    // 32 bytes is the key length of XChaCha20-Poly1305, the cipher used for the first format
    // below.
    EXPECT_EQ(fs::file_size(key), 32u);
    EXPECT_EQ(fs::status(key).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    const std::string bytes = ReadBytes(key);
    ASSERT_EQ(SavePurse(Second, Wallet()), ESaveOutcome::Success);
    // A new key at the second save would leave the version sealed by the first one unreadable.
    EXPECT_EQ(ReadBytes(key), bytes);
}

TEST_F(SavePackageTest, KeyReadableByOthersIsNarrowed) {
    ASSERT_EQ(SavePurse(First, Wallet()), ESaveOutcome::Success);
    // Adds to the mode instead of replacing it: 0600 becomes 0644. The load alone has to bring it
    // back to 0600.
    fs::permissions(SavePackage::KeyFile(), fs::perms::group_read | fs::perms::others_read, fs::perm_options::add);
    EXPECT_EQ(LoadPurse(Wallet()).outcome, ESaveOutcome::Success);
    EXPECT_EQ(fs::status(SavePackage::KeyFile()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(SavePackageTest, SavingKeepsThePreviousVersion) {
    ASSERT_EQ(SavePurse(First, Wallet()), ESaveOutcome::Success);
    ASSERT_EQ(SavePurse(Second, Wallet()), ESaveOutcome::Success);
    // The kept version is a complete save in its own right, so it can be loaded by its own path.
    const LoadResult kept = LoadPurse(SavePackage::BackupPath(Wallet()));
    ASSERT_TRUE(kept.record);
    EXPECT_EQ(*kept.record, First);
}

enum class EDamage { Truncated, FlippedByte, ForeignKey };

class DamagedSaveTest : public SavePackageTest, public ::testing::WithParamInterface<EDamage> {
protected:
    void Damage(const fs::path& file) {
        std::string bytes = ReadBytes(file);
        switch (GetParam()) {
            case EDamage::Truncated:
                // Half the file is gone, so the end of the sealed text is missing.
                bytes.resize(bytes.size() / 2);
                break;
            case EDamage::FlippedByte:
                // One flipped bit leaves the length as it was, so only a check of the content can
                // notice it.
                bytes[bytes.size() - 5] = static_cast<char>(bytes[bytes.size() - 5] ^ 0x01);
                break;
            case EDamage::ForeignKey:
                // This file is whole and well formed; nothing but the key it was sealed with is
                // wrong.
                bytes = SealedByAnotherInstall();
                break;
        }
        WriteBytes(file, bytes);
    }

    // The same record sealed in another data folder, so under another install's key.
    std::string SealedByAnotherInstall() {
        const fs::path other = folder / "other-install";
        fs::create_directories(other);
        // Saving under another data folder makes a second key there. The file keeps the name
        // wtt.json, so the key is the only thing that sets it apart.
        Paths::SetDataFolder(other);
        EXPECT_EQ(SavePurse(Second, other / "wtt.json"), ESaveOutcome::Success);
        // Must come before the return: the test goes on to load with the key of its own folder.
        Paths::SetDataFolder(folder);
        return ReadBytes(other / "wtt.json");
    }
};

TEST_P(DamagedSaveTest, IsReportedAndTheKeptVersionIsUsed) {
    ASSERT_EQ(SavePurse(First, Wallet()), ESaveOutcome::Success);
    ASSERT_EQ(SavePurse(Second, Wallet()), ESaveOutcome::Success);
    Damage(Wallet());

    // Counted after the damage, because ForeignKey makes a save of its own, and whatever that logs
    // must not count towards the load.
    const int warnings = Log::WarningCount();
    const LoadResult loaded = LoadPurse(Wallet());
    EXPECT_EQ(loaded.outcome, ESaveOutcome::Success);
    ASSERT_TRUE(loaded.record);
    EXPECT_EQ(*loaded.record, First) << "the previous good version comes back";
    // Falling back succeeds, but not silently: exactly one warning, and it names the damaged file
    // rather than the kept one.
    EXPECT_EQ(Log::WarningCount(), warnings + 1);
    EXPECT_THAT(Log::LastMessage(), HasSubstr(Wallet().string()));
}

TEST_P(DamagedSaveTest, WithoutAKeptVersionIsAnErrorNamingTheFile) {
    ASSERT_EQ(SavePurse(Second, Wallet()), ESaveOutcome::Success);
    // Even a first save leaves a kept version, so it has to be removed to have nothing to fall
    // back on.
    fs::remove(SavePackage::BackupPath(Wallet()));
    Damage(Wallet());

    const LoadResult loaded = LoadPurse(Wallet());
    EXPECT_EQ(loaded.calls, 1);
    EXPECT_EQ(loaded.outcome, ESaveOutcome::Error);
    EXPECT_FALSE(loaded.record);
    EXPECT_THAT(loaded.message, HasSubstr(Wallet().string()));
}

TEST_P(DamagedSaveTest, NextSaveKeepsTheLastGoodVersionNotTheDamagedOne) {
    ASSERT_EQ(SavePurse(First, Wallet()), ESaveOutcome::Success);
    ASSERT_EQ(SavePurse(Second, Wallet()), ESaveOutcome::Success);
    Damage(Wallet());
    const Purse third{7, 7, 7, std::vector<std::int32_t>{1}};
    // At this point the wallet is a damaged Second and the kept version is First. Moving the
    // wallet into the kept place as usual would replace the last good version with the damaged
    // one.
    ASSERT_EQ(SavePurse(third, Wallet()), ESaveOutcome::Success);

    EXPECT_EQ(LoadPurse(Wallet()).record, third);
    // After the save the wallet is third and the kept version is still First; the damaged Second
    // is in neither place.
    EXPECT_EQ(LoadPurse(SavePackage::BackupPath(Wallet())).record, First);
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedSaveTest,
                         ::testing::Values(EDamage::Truncated, EDamage::FlippedByte, EDamage::ForeignKey),
                         [](const ::testing::TestParamInfo<EDamage>& damage) {
                             // gtest puts these at the end of each test's name, so they must be
                             // unique and made of plain letters or digits.
                             switch (damage.param) {
                                 case EDamage::Truncated:
                                     return "Truncated";
                                 case EDamage::FlippedByte:
                                     return "FlippedByte";
                                 case EDamage::ForeignKey:
                                     return "ForeignKey";
                             }
                             return "";
                         });

TEST_F(SavePackageTest, ReplacedKeyMakesBothVersionsAnError) {
    ASSERT_EQ(SavePurse(First, Wallet()), ESaveOutcome::Success);
    ASSERT_EQ(SavePurse(Second, Wallet()), ESaveOutcome::Success);
    // The length is right, so this passes as a key; it just opens neither file. A key of the wrong
    // length is a different case, refused as a key.
    WriteBytes(SavePackage::KeyFile(), std::string(32, 'k'));

    const LoadResult loaded = LoadPurse(Wallet());
    EXPECT_EQ(loaded.outcome, ESaveOutcome::Error);
    EXPECT_THAT(loaded.message, HasSubstr(Wallet().string()));
    // Both files were tried, so the message has to name both.
    EXPECT_THAT(loaded.message, HasSubstr(SavePackage::BackupPath(Wallet()).string()));
}

TEST_F(SavePackageTest, OnlyTheKeptVersionLeftAfterACrashIsUsedQuietly) {
    ASSERT_EQ(SavePurse(First, Wallet()), ESaveOutcome::Success);
    ASSERT_EQ(SavePurse(Second, Wallet()), ESaveOutcome::Success);
    fs::remove(Wallet());
    const int warnings = Log::WarningCount();
    const LoadResult loaded = LoadPurse(Wallet());
    EXPECT_EQ(loaded.outcome, ESaveOutcome::Success);
    EXPECT_EQ(loaded.record, First);
    // A missing wallet beside a good kept version is what an interrupted save can leave, not
    // damage, so it adds no warning, unlike a damaged wallet.
    EXPECT_EQ(Log::WarningCount(), warnings);
}

TEST_F(SavePackageTest, MemberOfTheWrongTypeIsAnErrorNamingTheField) {
    // Two other members are missing as well, but the message must name the one with the wrong
    // type.
    WriteBytes(Wallet(), R"({"freeCurrency": "lots", "premiumCurrency": 1})");
    const LoadResult loaded = LoadPurse(Wallet(), false);
    EXPECT_EQ(loaded.outcome, ESaveOutcome::Error);
    EXPECT_THAT(loaded.message, HasSubstr("freeCurrency"));
    EXPECT_THAT(loaded.message, HasSubstr(Wallet().string()));
}

TEST_F(SavePackageTest, ARecordMissingAMemberIsDamageNamingTheField) {
    // Only freeCurrency is missing. Its default of 0 is not filled in, since that would quietly
    // turn a broken record into an empty wallet.
    WriteBytes(Wallet(), R"({"premiumCurrency": 9, "extraLives": 1, "unlocked": null})");
    const LoadResult loaded = LoadPurse(Wallet(), false);
    EXPECT_EQ(loaded.outcome, ESaveOutcome::Error);
    EXPECT_THAT(loaded.message, HasSubstr("freeCurrency"));
}

TEST_F(SavePackageTest, SaveThatCannotBeWrittenIsAnErrorNamingTheFile) {
    WriteBytes(folder / "blocker", "a file where a folder should be");
    // The parent is a plain file, so no folder can be made there. This fails even for a user whom
    // permission bits do not stop.
    const fs::path impossible = folder / "blocker" / "wtt.json";
    std::string message;
    EXPECT_EQ(SavePurse(First, impossible, true, &message), ESaveOutcome::Error);
    EXPECT_THAT(message, HasSubstr(impossible.string()));
}

TEST_F(SavePackageTest, TheDataFolderAndEveryFileInItAreTheUsersAloneWhateverTheUmask) {
    // With a umask of 0 the system takes nothing away from the mode a file is created with, so
    // code that relied on the umask for privacy would show up below.
    const mode_t previous = ::umask(0);
    // This folder does not exist yet, so its mode comes from the code that creates it, not from
    // the fixture.
    const fs::path data = folder / "fresh";
    Paths::SetDataFolder(data);
    StoredSettings::Open(data / "settings.db");
    StoredSettings::SetInt("Level", 2);
    StoredSettings::Save();
    ASSERT_EQ(SavePurse(First, data / "wtt.json"), ESaveOutcome::Success);
    Log::OpenFile((data / "moo-barrage.log").string());
    LocalNotifications::Initialize(true);
    std::string error;
    // The calls from opening the settings to this one go through different writers, so the loop
    // below covers the files of each, not just the saves.
    EXPECT_TRUE(DurableFile::Append(data / "analytics.jsonl", "{}\n", error)) << error;
    StoredSettings::Close();
    ::umask(previous);
    // The folder needs the owner's execute bit to be entered, hence 0700 here and 0600 for the
    // files in it.
    EXPECT_EQ(fs::status(data).permissions() & fs::perms::all, fs::perms::owner_all);
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_EQ(entry.status().permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
            << entry.path();
    Paths::SetDataFolder(folder);
    // The settings were closed above, so they are opened again in the fixture's folder.
    StoredSettings::Open(folder / "settings.db");
}

TEST_F(SavePackageTest, NoFileOfTheDataFolderIsReadOrWrittenThroughALink) {
    WriteBytes(folder / "elsewhere", "not the game's");
    const std::string elsewhere = ReadBytes(folder / "elsewhere");
    // The settings file must be closed before it is swapped for a link, or the open store would go
    // on using the old file.
    StoredSettings::Close();
    for (const char* name : {"settings.db", "moo-barrage.log", "wtt.json"}) {
        SCOPED_TRACE(name);
        // Removing a name that does not exist is no error, which matters for wtt.json: nothing has
        // been saved there yet.
        fs::remove(folder / name);
        fs::create_symlink(folder / "elsewhere", folder / name);
    }
    StoredSettings::Open(folder / "settings.db");
    StoredSettings::SetInt("Level", 2);
    StoredSettings::Save();
    // Work still waiting on the save thread has to be done before the bytes are compared, or a
    // late write through the link would be missed.
    SaveThread::Instance().Flush();
    EXPECT_FALSE(Log::OpenFile((folder / "moo-barrage.log").string()));
    // An Error and not NoData: the owner is told that something is wrong, not that this is a first
    // start.
    EXPECT_EQ(LoadPurse(Wallet()).outcome, ESaveOutcome::Error) << "a link is not read as the record";
    EXPECT_EQ(ReadBytes(folder / "elsewhere"), elsewhere) << "nothing was written through a link";
}

TEST_F(SavePackageTest, EveryRecordHasAGoodKeptVersionFromItsFirstSave) {
    ASSERT_EQ(SavePurse(Second, Wallet()), ESaveOutcome::Success);
    std::string bytes = ReadBytes(Wallet());
    // Flips one bit of the middle byte, so the length stays right.
    bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x10);
    WriteBytes(Wallet(), bytes);

    const LoadResult loaded = LoadPurse(Wallet());
    EXPECT_EQ(loaded.outcome, ESaveOutcome::Success);
    // There was only one save, so the good copy must have been written along with the record
    // itself.
    EXPECT_EQ(loaded.record, Second) << "one bad byte after the first save loses nothing";
}

// A record with none of a wallet's members: sealed as it should be, under the wallet's name.
struct Nothing {
    std::int32_t unrelated = 0;
    static constexpr auto Describe() { return DescribeRecord<Nothing>("Nothing", MOO_FIELD(Nothing, unrelated)); }
};

TEST_F(SavePackageTest, ARecordOfAnotherKindInPlaceOfOneIsDamageAndTheGoodKeptVersionStays) {
    struct Case {
        const char* what;
        // Run after two good saves, so that each case replaces a sound Second while First is the
        // kept version.
        std::function<void()> put;
    };
    const fs::path other = folder / "pgs.json";
    const std::vector<Case> cases{
        {"a sealed record of another file copied over it",
         [&] {
             // Same key and same members; only the file it was saved as differs. That this counts
             // as damage shows a sealed record is tied to its file's name.
             ASSERT_EQ(SavePurse(Third(), other), ESaveOutcome::Success);
             fs::copy_file(other, Wallet(), fs::copy_options::overwrite_existing);
         }},
        {"a sealed record without the members of a wallet",
         [&] {
             // The name is the same as the wallet's, so the file name cannot give it away; the
             // missing members have to.
             const fs::path scratch = folder / "scratch" / "wtt.json";
             // No handler is given. If the save had failed there would be no file, and the copy
             // after it would throw.
             SavePackage::Save(Nothing{}, scratch, {}, true);
             fs::copy_file(scratch, Wallet(), fs::copy_options::overwrite_existing);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both versions go, so that a case does not start from what the one before it left.
        for (const fs::path& file : {Wallet(), SavePackage::BackupPath(Wallet())}) fs::remove(file);
        ASSERT_EQ(SavePurse(First, Wallet()), ESaveOutcome::Success);
        ASSERT_EQ(SavePurse(Second, Wallet()), ESaveOutcome::Success);
        c.put();

        EXPECT_EQ(LoadPurse(Wallet()).record, First) << "the kept version is used";
        ASSERT_EQ(SavePurse(Third(), Wallet()), ESaveOutcome::Success);
        // The save found a foreign record in the wallet's place and did not keep it, so First is
        // still there to fall back on.
        EXPECT_EQ(LoadPurse(SavePackage::BackupPath(Wallet())).record, First) << "and not overwritten";
    }
}

TEST_F(SavePackageTest, ARecordOfTheFirstFormatLoadsAndIsWrittenAnewInThePresentOne) {
    ASSERT_EQ(SavePurse(First, Wallet()), ESaveOutcome::Success);  // makes the key
    const std::string key = ReadBytes(SavePackage::KeyFile());
    // The first format: magic, nonce, ciphertext; the magic alone was the additional data.
    const std::string magic = "MOOSAVE1";
    const std::string plain = RecordJson::ToJson(Second).dump();
    // The sizes add up to 8 for the magic, 24 for the nonce, the text, and 16 for the tag: a text
    // of 100 bytes gives a file of 148.
    std::string sealed(magic.size() + crypto_aead_xchacha20poly1305_ietf_NPUBBYTES + plain.size() +
                           crypto_aead_xchacha20poly1305_ietf_ABYTES,
                       '\0');
    std::copy(magic.begin(), magic.end(), sealed.begin());
    // The nonce starts at offset 8, right after the magic, and the ciphertext at offset 32.
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data()) + magic.size();
    randombytes_buf(nonce, crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
    unsigned long long written = 0;
    // This call puts the tag straight after the ciphertext, which is why the buffer has the 16
    // bytes at its end. The magic is authenticated but not encrypted.
    crypto_aead_xchacha20poly1305_ietf_encrypt(nonce + crypto_aead_xchacha20poly1305_ietf_NPUBBYTES, &written,
                                               reinterpret_cast<const unsigned char*>(plain.data()), plain.size(),
                                               reinterpret_cast<const unsigned char*>(magic.data()), magic.size(),
                                               nullptr, nonce, reinterpret_cast<const unsigned char*>(key.data()));
    WriteBytes(Wallet(), sealed);

    // The kept version is still First from the save above, so getting Second proves that the old
    // format itself was read.
    EXPECT_EQ(LoadPurse(Wallet()).record, Second);
    // The load alone rewrote the file; no save was asked for.
    EXPECT_THAT(ReadBytes(Wallet()), ::testing::StartsWith("MOOSAVE2")) << "written anew at once";
    EXPECT_EQ(LoadPurse(Wallet()).record, Second);
    // The kept version was First until now; the rewrite put the old file's record in its place, as
    // an ordinary save would.
    EXPECT_EQ(LoadPurse(SavePackage::BackupPath(Wallet())).record, Second) << "the old file is its kept version";
}

}  // namespace
}  // namespace moo::test
