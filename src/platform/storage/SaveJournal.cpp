/*
 * Puts a group of records and settings changes on disk so that a crash part-way can be made good
 * later. Commit settles any earlier journal, seals the whole set as JSON into one journal file,
 * writes each part to its own file and then removes the journal. Settle repeats that second half
 * from a journal found on disk, and Recover runs it before a read, once the save thread is
 * flushed. Both paths share WriteOut and Remove and pass in their own way of writing the settings.
 * A thread-local flag, set while WriteOut runs, makes a nested Settle return at once.
 */
#include "platform/storage/SaveJournal.h"

#include "platform/core/Log.h"
#include "platform/storage/DurableFile.h"
#include "platform/storage/KeptFile.h"
#include "platform/storage/SaveKey.h"
#include "platform/storage/SavePackage.h"
#include "platform/storage/StoredSettings.h"

#include <sqlite3.h>
#include <unistd.h>

#include <memory>

namespace moo {
namespace fs = std::filesystem;
namespace {

// Serves twice: as the file's name and as the name bound into its seal. After a change, older
// journals would be neither looked for nor opened.
constexpr const char* JournalName = "save.journal";

// The configured key file is used when it lies in this folder, else "save.key" there. Paths are
// compared as spelled, so "data" and "./data" count as different folders.
fs::path KeyOf(const fs::path& folder) {
    return SavePackage::KeyFile().parent_path() == folder ? SavePackage::KeyFile() : folder / "save.key";
}

// Stores bare file names, not paths: FromJson puts them back under the folder where the journal
// was found.
nlohmann::json ToJson(const SaveJournal::Set& set) {
    nlohmann::json records = nlohmann::json::array();
    for (const SaveJournal::Record& record : set.records)
        records.push_back(
            {{"file", record.path.filename().string()}, {"encrypted", record.encrypted}, {"record", record.doc}});
    nlohmann::json doc = {{"records", std::move(records)}};
    // Without settings the member is left out altogether, which FromJson takes as a set that has
    // none.
    if (set.settings)
        doc["settings"] = {{"file", set.settingsFile.filename().string()}, {"changes", set.settings->ToJson()}};
    return doc;
}

// Fills set while it goes, so after false it may hold some of the records and must be dropped, as
// Settle does.
bool FromJson(const nlohmann::json& doc, const fs::path& folder, SaveJournal::Set& set) {
    const auto records = doc.find("records");
    // Text that did not parse ends here too: a discarded value is not an object, and find gives
    // end() on it.
    if (!doc.is_object() || records == doc.end() || !records->is_array()) return false;
    for (const nlohmann::json& record : *records) {
        const auto file = record.find("file");
        const auto encrypted = record.find("encrypted");
        const auto body = record.find("record");
        if (!record.is_object() || file == record.end() || !file->is_string() || encrypted == record.end() ||
            !encrypted->is_boolean() || body == record.end() || !body->is_object())
            return false;
        const fs::path name = file->get<std::string>();
        // Only a plain name of the folder: a journal never reaches elsewhere.
        if (name.has_parent_path() || name.empty() || name == "." || name == "..") return false;
        set.records.push_back({folder / name, *body, encrypted->get<bool>()});
    }
    if (const auto settings = doc.find("settings"); settings != doc.end()) {
        const auto file = settings->find("file");
        const auto changes = settings->find("changes");
        if (!settings->is_object() || file == settings->end() || !file->is_string() || changes == settings->end())
            return false;
        const fs::path name = file->get<std::string>();
        if (name.has_parent_path() || name.empty()) return false;
        SettingsChanges read;
        if (!SettingsChanges::FromJson(*changes, read)) return false;
        set.settings = std::move(read);
        set.settingsFile = folder / name;
    }
    return true;
}

// A journal is being written out on this thread: the records it writes must not settle it again.
thread_local bool settling = false;

// The destructor clears the flag on every way out of WriteOut. It sets false and does not restore
// an earlier value, so two guards must not be nested on one thread.
class Settling {
public:
    Settling() { settling = true; }
    ~Settling() { settling = false; }
    Settling(const Settling&) = delete;
    Settling& operator=(const Settling&) = delete;
};

bool Remove(const fs::path& journal, std::string& error) {
    if (::unlink(journal.c_str()) != 0 && errno != ENOENT) {
        error = journal.string() + " cannot be removed: " + std::strerror(errno);
        return false;
    }
    // Gone for good before anything newer is written, so that it is never written out over that.
    DurableFile::SyncFolder(journal.parent_path());
    return true;
}

}  // namespace

fs::path SaveJournal::File(const fs::path& folder) { return folder / JournalName; }

// Stops at the first part that fails. Parts written before it stay written, and the journal, still
// in place, lets a later Settle write the set again from its start.
bool SaveJournal::WriteOut(const Set& set, const fs::path& keyFile, const SettingsWriter& writeSettings,
                           std::string& error) {
    Settling guard;
    for (const Record& record : set.records) {
        if (SavePackage::WriteDocument(record.doc, record.path, record.encrypted, keyFile, error) !=
            ESaveOutcome::Success)
            return false;
    }
    // The writer runs only when the set has settings, so both callers' lambdas may dereference
    // them without a test.
    return !set.settings || writeSettings(error);
}

SaveThread::Result SaveJournal::Commit(Set set) {
    // The first record decides the folder for all. A record from elsewhere would come back from
    // the journal under this folder, since only its file name is stored.
    const fs::path folder =
        set.records.empty() ? set.settingsFile.parent_path() : set.records.front().path.parent_path();
    const fs::path journal = File(folder);
    const fs::path keyFile = KeyOf(folder);
    const fs::path first = set.records.empty() ? set.settingsFile : set.records.front().path;
    // For failures before the journal is in place. It moves the settings' changes out of the set,
    // so the set must not be used afterwards. Whether the disk is full is judged from the message,
    // which therefore has to carry the underlying error.
    const auto fail = [&](std::string why) {
        if (set.settings) StoredSettings::GiveBack(std::move(*set.settings));
        const ESaveProblem problem = DurableFile::IsNoSpace(why) ? ESaveProblem::NoSpace : ESaveProblem::WriteFailed;
        if (!SaveStatus::Stopped(folder)) SaveStatus::Wrote(journal, problem);
        return SaveThread::Result{false, std::move(why), problem};
    };
    std::string error;
    // An earlier journal has the same file name, so writing the new one first would destroy a set
    // that is not yet written out.
    if (!Settle(folder, error))
        return fail("the saves of " + first.string() + " and others cannot be written: " + error);
    // Asked separately because Settle succeeds without loading the key when there is no journal.
    if (SaveStatus::Stopped(folder, &error))
        return fail("the saves of " + first.string() + " and others are not written: " + error);
    std::unique_ptr<SaveKey> key = SaveKey::Load(keyFile, error);
    if (key == nullptr) return fail("the saves of " + first.string() + " and others cannot be written: " + error);
    std::string text;
    // dump throws on a string that is not valid UTF-8. No part of this set has been written by
    // then, so it is refused as a whole.
    try {
        text = ToJson(set).dump();
    } catch (const nlohmann::json::type_error& e) {
        return fail("the saves of " + first.string() + " and others are not written: a text is not valid UTF-8 (" +
                    e.what() + ")");
    }
    if (!KeptFile::WriteWhole(journal, key->Seal(text, JournalName), error))
        return fail("the saves of " + first.string() + " and others cannot be written: " + error);
    // The rename has to be on disk before the first record is touched; otherwise a crash could
    // leave some records new and no journal to finish the rest from.
    DurableFile::SyncFolder(folder);
    SaveStatus::Wrote(journal, ESaveProblem::None);

    // From here on the set is on disk: what fails now is written out from the journal before anything else.
    const auto writeSettings = [&](std::string& why) {
        SaveThread::Result written = StoredSettings::WriteTaken(*set.settings);
        why = written.error;
        return written.ok;
    };
    // On failure here the journal still holds the whole set, settings included, and the next
    // Settle starts it again. That is why fail is not used.
    if (!WriteOut(set, keyFile, writeSettings, error) || !Remove(journal, error)) {
        const ESaveProblem problem = DurableFile::IsNoSpace(error) ? ESaveProblem::NoSpace : ESaveProblem::WriteFailed;
        return {false, error, problem};
    }
    return {};
}

// True means that no journal stands in the way, not that its set was written: a damaged one is
// moved aside and also gives true.
bool SaveJournal::Settle(const fs::path& folder, std::string& error) {
    // WriteOut runs while the journal is still there, so a nested call would start writing the
    // same set again.
    if (settling) return true;
    const fs::path journal = File(folder);
    std::string bytes;
    switch (DurableFile::Read(journal, bytes, error)) {
        case DurableFile::ERead::Missing:
            error.clear();
            return true;
        // It may hold a good set, so it stays, and the false result makes Commit write nothing
        // over it.
        case DurableFile::ERead::Unreadable:
            return false;
        case DurableFile::ERead::NotAFile: {
            const fs::path aside = KeptFile::MoveAside(journal);
            if (aside.empty()) return false;
            Log::Warning("{} is not a journal of saves; it is kept as {}", journal.string(), aside.string());
            error.clear();
            return true;
        }
        case DurableFile::ERead::Read:
            break;
    }
    std::unique_ptr<SaveKey> key = SaveKey::Load(KeyOf(folder), error);
    if (key == nullptr) return false;
    std::string text;
    bool legacy = false;
    Set set;
    const KeptFile::EState opened = key->Open(bytes, JournalName, text, error, legacy);
    // The right key may still open it, so it is not treated as damage and stays in place.
    if (opened == KeptFile::EState::Foreign) return false;
    const nlohmann::json doc =
        opened == KeptFile::EState::Good ? nlohmann::json::parse(text, nullptr, false) : nlohmann::json();
    // A seal of the first format does not bind the name, so any old sealed save put under this
    // name would open. It is refused even when it decrypts.
    if (opened != KeptFile::EState::Good || legacy || !FromJson(doc, folder, set)) {
        // The set it held is lost; each file keeps what it had, and the damaged journal is kept.
        const fs::path aside = KeptFile::MoveAside(journal);
        if (aside.empty()) return false;
        Log::Warning("journal of saves {} cannot be read ({}); it is kept as {}", journal.string(),
                     error.empty() ? "its contents are not a set of saves" : error, aside.string());
        error.clear();
        return true;
    }
    const auto writeSettings = [&](std::string& why) {
        const int code = StoredSettings::WriteInto(set.settingsFile, *set.settings);
        if (code != SQLITE_OK) why = set.settingsFile.string() + " cannot be written: " + sqlite3_errstr(code);
        return code == SQLITE_OK;
    };
    if (!WriteOut(set, KeyOf(folder), writeSettings, error) || !Remove(journal, error)) return false;
    Log::Info("the saves that {} held are written out", journal.string());
    return true;
}

void SaveJournal::Recover(const fs::path& folder) {
    std::error_code ec;
    // Without a journal the read goes on without waiting for the save thread. The link itself is
    // looked at, so a dangling one counts as present.
    if (!fs::exists(fs::symlink_status(File(folder), ec))) return;
    // A Commit still under way has its journal on disk as well. After the flush, a journal that
    // remains is one that was left behind.
    SaveThread::Instance().Flush();
    std::string error;
    if (!Settle(folder, error)) Log::Error("the saves a crash left half written cannot be written out: {}", error);
}

}  // namespace moo
