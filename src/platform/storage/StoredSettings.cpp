#include "platform/storage/StoredSettings.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/storage/SaveJournal.h"
#include "platform/storage/SaveStatus.h"
#include "platform/storage/SaveThread.h"
#include "platform/storage/SaveTogether.h"
#include "platform/storage/SqliteFile.h"

#include <sqlite3.h>

#include <map>
#include <mutex>
#include <system_error>

namespace moo {
namespace fs = std::filesystem;
namespace {

constexpr const char* DefaultFileName = "settings.db";

using Value = SettingsChanges::Value;
using Changes = SettingsChanges;

constexpr const char* Schema =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* What = "stored settings";

// The values live in memory and are read from there at once. Save() hands the changes since the last one to
// the save thread, which writes them to the file in one transaction; while it writes, more changes gather
// for the next time. Changes that fail to reach the file are kept and go with the next save.
class Store {
public:
    // The save thread is made first, so it is still there when the store goes at exit; saving is the app's
    // job (on pause and quit), and at exit the log may already be gone.
    Store() { SaveThread::Instance(); }
    ~Store() {
        if (opened) SaveThread::Instance().Settle(file);
        Disconnect();
    }

    void Open(const fs::path& path) {
        Close();
        file = path;
        opened = true;
        db = SqliteFile::Open(file, Schema, What);
        // A set of saves that a crash left half written is completed before anything is read.
        SaveJournal::Recover(file.parent_path());
        if (db == nullptr) {
            Log::Error("stored settings cannot use {}; settings last until the game closes", file.string());
            return;
        }
        LoadRows();
        inFile = values;
    }

    void EnsureOpen() {
        if (!opened) Open(Paths::DataFolder() / DefaultFileName);
    }

    void Close() {
        if (!opened) return;
        Save();
        SaveThread::Instance().Flush();
        Disconnect();
        values.clear();
        changes = {};
        unwritten = {};
        inFile.clear();
        reportedNoFile = false;
        opened = false;
        file.clear();
    }

    void Save() {
        if (!opened) return;
        {
            std::lock_guard lock(handOver);
            // Changes a failed write left behind are tried again even when nothing changed since.
            if (changes.Empty() && unwritten.Empty()) return;
            unwritten.Add(std::move(changes));
        }
        changes = {};
        SaveThread::Instance().Write(
            file, [this] { return WriteUnwritten(); },
            [](const SaveThread::Result& result) {
                if (!result.ok && !result.error.empty()) Log::Error("{}", result.error);
            });
    }

    const Value* Find(std::string_view key) {
        EnsureOpen();
        const auto it = values.find(key);
        return it == values.end() ? nullptr : &it->second;
    }

    void Set(std::string_view key, Value value) {
        EnsureOpen();
        std::string name(key);
        changes.deleted.erase(name);
        changes.set.insert_or_assign(name, value);
        values.insert_or_assign(std::move(name), std::move(value));
    }

    void Delete(std::string_view key) {
        EnsureOpen();
        const auto it = values.find(key);
        if (it == values.end()) return;
        changes.set.erase(it->first);
        changes.deleted.insert(it->first);
        values.erase(it);
    }

    void DeleteAll() {
        EnsureOpen();
        values.clear();
        changes = {};
        changes.cleared = true;
    }

    const fs::path& File() const { return file; }

    void Disconnect() {
        if (db != nullptr) sqlite3_close_v2(db);
        db = nullptr;
    }

    void LoadRows() {
        sqlite3_stmt* rows = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &rows, nullptr) != SQLITE_OK) return;
        while (sqlite3_step(rows) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
            if (key == nullptr) continue;
            switch (sqlite3_column_type(rows, 1)) {
                case SQLITE_INTEGER:
                    values.emplace(key, sqlite3_column_int(rows, 1));
                    break;
                case SQLITE_FLOAT:
                    values.emplace(key, static_cast<float>(sqlite3_column_double(rows, 1)));
                    break;
                case SQLITE_TEXT: {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
                    values.emplace(key, std::string(text ? text : ""));
                    break;
                }
                default:
                    break;
            }
        }
        sqlite3_finalize(rows);
    }

    // On the save thread: the file, inFile and reportedNoFile are its own while a write of the file is asked
    // for (Open and Close wait for it).
    SaveThread::Result WriteUnwritten() {
        std::string error;
        // A set of saves left half written goes first: these changes are newer than it.
        if (!SaveJournal::Settle(file.parent_path(), error)) return {false, error, ESaveProblem::WriteFailed};
        return WriteBatch(TakeUnwritten());
    }

    Changes TakeUnwritten() {
        std::lock_guard lock(handOver);
        Changes batch = std::move(unwritten);
        unwritten = {};
        return batch;
    }

    /// Everything not yet in the file: what a failed write left and what changed since the last save.
    Changes TakeAll() {
        Changes batch = TakeUnwritten();
        batch.Add(std::move(changes));
        changes = {};
        return batch;
    }

    SaveThread::Result WriteBatch(Changes batch) {
        if (batch.Empty()) return {};
        if (db == nullptr) {
            // Another program held the file at the start, or it could not be opened: it is tried again.
            db = SqliteFile::Open(file, Schema, What);
            if (db != nullptr) {
                Log::Info("stored settings can use {} now; the settings changed meanwhile are written to it",
                          file.string());
                reportedNoFile = false;
            }
        }
        if (db == nullptr) {
            KeepForLater(std::move(batch));
            if (reportedNoFile) return {false, {}, ESaveProblem::WriteFailed};
            reportedNoFile = true;
            return {false, "stored settings: no usable file, changes stay in memory only", ESaveProblem::WriteFailed};
        }
        int code = batch.WriteTo(db);
        if (code != SQLITE_OK && SqliteFile::IsDamage(code)) {
            // What the file held is known, so a fresh file loses nothing.
            Disconnect();
            SqliteFile::MoveAside(file, What);
            if (SqliteFile::Connect(file, Schema, What, db) == SqliteFile::EConnection::Ready) {
                Changes whole;
                whole.cleared = true;
                whole.set = inFile;
                whole.Add(std::move(batch));
                batch = std::move(whole);
                code = batch.WriteTo(db);
            }
        }
        if (code != SQLITE_OK) {
            KeepForLater(std::move(batch));
            const ESaveProblem problem =
                (code & 0xff) == SQLITE_FULL ? ESaveProblem::NoSpace : ESaveProblem::WriteFailed;
            // A busy file is no problem of the player's; it is written with the next save.
            if ((code & 0xff) != SQLITE_BUSY) SaveStatus::Wrote(file, problem);
            return {false, "stored settings cannot be saved to " + file.string() + ": " + sqlite3_errstr(code),
                    problem};
        }
        Remember(batch);
        SaveStatus::Wrote(file, ESaveProblem::None);
        return {};
    }

    /// Changes written to the file by other means (a journal) are what it holds now.
    void Remember(const Changes& batch) {
        if (batch.cleared) inFile.clear();
        for (const std::string& key : batch.deleted) inFile.erase(key);
        for (const auto& [key, value] : batch.set) inFile.insert_or_assign(key, value);
    }

    // Changes that did not reach the file go before those handed over since.
    void KeepForLater(Changes batch) {
        std::lock_guard lock(handOver);
        batch.Add(std::move(unwritten));
        unwritten = std::move(batch);
    }

    sqlite3* Connection() const { return db; }
    bool IsOpen() const { return opened; }

private:
    fs::path file;
    sqlite3* db = nullptr;
    bool opened = false;
    std::map<std::string, Value, std::less<>> values;
    Changes changes;  // since the last Save

    std::mutex handOver;  // guards unwritten
    Changes unwritten;    // handed to the save thread, not yet in the file

    // The save thread's own.
    std::map<std::string, Value, std::less<>> inFile;  // what the file holds
    bool reportedNoFile = false;
};

Store& TheStore() {
    static Store store;
    return store;
}

template <class T>
T Get(std::string_view key, T defaultValue) {
    const Value* value = TheStore().Find(key);
    if (value == nullptr) return defaultValue;
    const T* typed = std::get_if<T>(value);
    return typed ? *typed : defaultValue;
}

}  // namespace

int StoredSettings::GetInt(std::string_view key, int defaultValue) { return Get<int>(key, defaultValue); }
float StoredSettings::GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }
std::string StoredSettings::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, std::string(defaultValue));
}
void StoredSettings::SetInt(std::string_view key, int value) { TheStore().Set(key, value); }
void StoredSettings::SetFloat(std::string_view key, float value) { TheStore().Set(key, value); }
void StoredSettings::SetString(std::string_view key, std::string_view value) {
    TheStore().Set(key, std::string(value));
}
bool StoredSettings::HasKey(std::string_view key) { return TheStore().Find(key) != nullptr; }
void StoredSettings::DeleteKey(std::string_view key) { TheStore().Delete(key); }
void StoredSettings::DeleteAll() { TheStore().DeleteAll(); }
void StoredSettings::Save() {
    // Within a scope of saves that reach the disk together, the changes go with its commit.
    if (SaveTogether::Open())
        SaveTogether::HoldSettings();
    else
        TheStore().Save();
}
void StoredSettings::Open(const fs::path& file) { TheStore().Open(file); }

std::optional<SettingsChanges> StoredSettings::TakeChanges() {
    Store& store = TheStore();
    if (!store.IsOpen()) return std::nullopt;
    SettingsChanges taken = store.TakeAll();
    if (taken.Empty()) return std::nullopt;
    return taken;
}

SaveThread::Result StoredSettings::WriteTaken(SettingsChanges changes) {
    return TheStore().WriteBatch(std::move(changes));
}

void StoredSettings::GiveBack(SettingsChanges changes) { TheStore().KeepForLater(std::move(changes)); }

int StoredSettings::WriteInto(const fs::path& file, const SettingsChanges& changes) {
    Store& store = TheStore();
    if (store.IsOpen() && store.File() == file && store.Connection() != nullptr) {
        const int code = changes.WriteTo(store.Connection());
        if (code == SQLITE_OK) store.Remember(changes);
        return code;
    }
    sqlite3* db = SqliteFile::Open(file, Schema, What);
    if (db == nullptr) return SQLITE_CANTOPEN;
    const int code = changes.WriteTo(db);
    sqlite3_close_v2(db);
    return code;
}
void StoredSettings::Close() { TheStore().Close(); }
fs::path StoredSettings::File() { return TheStore().File(); }

}  // namespace moo
