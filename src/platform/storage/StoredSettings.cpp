#include "platform/storage/StoredSettings.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/storage/SaveThread.h"
#include "platform/storage/SqliteFile.h"

#include <sqlite3.h>

#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <variant>

namespace moo {
namespace fs = std::filesystem;
namespace {

constexpr const char* DefaultFileName = "settings.db";

using Value = std::variant<int, float, std::string>;

class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt); }
    sqlite3_stmt* Get() const { return stmt; }
    explicit operator bool() const { return stmt != nullptr; }

private:
    sqlite3_stmt* stmt = nullptr;
};

constexpr const char* Schema =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* What = "stored settings";

// Changes to the settings, applied in order: first clearing everything when cleared, then the deletions and
// the values set.
struct Changes {
    bool cleared = false;
    std::set<std::string, std::less<>> deleted;
    std::map<std::string, Value, std::less<>> set;

    bool Empty() const { return !cleared && deleted.empty() && set.empty(); }

    /// Folds newer changes in after these.
    void Add(Changes newer) {
        if (newer.cleared) {
            *this = std::move(newer);
            return;
        }
        for (const std::string& key : newer.deleted) {
            set.erase(key);
            deleted.insert(key);
        }
        for (auto& [key, value] : newer.set) {
            deleted.erase(key);
            set.insert_or_assign(key, std::move(value));
        }
    }
};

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

private:
    void Disconnect() {
        if (db != nullptr) sqlite3_close_v2(db);
        db = nullptr;
    }

    void LoadRows() {
        Statement rows(db, "SELECT key, value FROM settings");
        if (!rows) return;
        while (sqlite3_step(rows.Get()) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows.Get(), 0));
            if (key == nullptr) continue;
            switch (sqlite3_column_type(rows.Get(), 1)) {
                case SQLITE_INTEGER:
                    values.emplace(key, sqlite3_column_int(rows.Get(), 1));
                    break;
                case SQLITE_FLOAT:
                    values.emplace(key, static_cast<float>(sqlite3_column_double(rows.Get(), 1)));
                    break;
                case SQLITE_TEXT: {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows.Get(), 1));
                    values.emplace(key, std::string(text ? text : ""));
                    break;
                }
                default:
                    break;
            }
        }
    }

    // On the save thread: the file, inFile and reportedNoFile are its own while a write of the file is asked
    // for (Open and Close wait for it).
    SaveThread::Result WriteUnwritten() {
        Changes batch;
        {
            std::lock_guard lock(handOver);
            batch = std::move(unwritten);
            unwritten = {};
        }
        if (batch.Empty()) return {};
        if (db == nullptr) {
            KeepForLater(std::move(batch));
            if (reportedNoFile) return {false, {}};
            reportedNoFile = true;
            return {false, "stored settings: no usable file, changes stay in memory only"};
        }
        int code = Write(batch);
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
                code = Write(batch);
            }
        }
        if (code != SQLITE_OK) {
            KeepForLater(std::move(batch));
            return {false, "stored settings cannot be saved to " + file.string() + ": " + sqlite3_errstr(code)};
        }
        if (batch.cleared) inFile.clear();
        for (const std::string& key : batch.deleted) inFile.erase(key);
        for (const auto& [key, value] : batch.set) inFile.insert_or_assign(key, value);
        return {};
    }

    // Changes that did not reach the file go before those handed over since.
    void KeepForLater(Changes batch) {
        std::lock_guard lock(handOver);
        batch.Add(std::move(unwritten));
        unwritten = std::move(batch);
    }

    // One transaction with every change of batch; returns the SQLite result code.
    int Write(const Changes& batch) {
        int code = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) return code;
        code = WriteChanges(batch);
        if (code == SQLITE_OK) code = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return code;
    }

    int WriteChanges(const Changes& batch) {
        if (batch.cleared) {
            const int code = sqlite3_exec(db, "DELETE FROM settings", nullptr, nullptr, nullptr);
            if (code != SQLITE_OK) return code;
        }
        {
            Statement remove(db, "DELETE FROM settings WHERE key = ?1");
            if (!remove) return sqlite3_errcode(db);
            for (const std::string& key : batch.deleted) {
                sqlite3_bind_text(remove.Get(), 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
                if (const int code = sqlite3_step(remove.Get()); code != SQLITE_DONE) return code;
                sqlite3_reset(remove.Get());
            }
        }
        Statement upsert(db, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)");
        if (!upsert) return sqlite3_errcode(db);
        for (const auto& [key, value] : batch.set) {
            sqlite3_bind_text(upsert.Get(), 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (const int* i = std::get_if<int>(&value)) {
                sqlite3_bind_int(upsert.Get(), 2, *i);
            } else if (const float* f = std::get_if<float>(&value)) {
                sqlite3_bind_double(upsert.Get(), 2, static_cast<double>(*f));
            } else {
                const std::string& text = std::get<std::string>(value);
                sqlite3_bind_text(upsert.Get(), 2, text.c_str(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
            if (const int code = sqlite3_step(upsert.Get()); code != SQLITE_DONE) return code;
            sqlite3_reset(upsert.Get());
        }
        return SQLITE_OK;
    }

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
void StoredSettings::Save() { TheStore().Save(); }
void StoredSettings::Open(const fs::path& file) { TheStore().Open(file); }
void StoredSettings::Close() { TheStore().Close(); }
fs::path StoredSettings::File() { return TheStore().File(); }

}  // namespace moo
