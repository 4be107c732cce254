#include "platform/storage/StoredSettings.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/storage/SqliteFile.h"

#include <sqlite3.h>

#include <map>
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

class Store {
public:
    // Saving is the app's job (on pause and quit); at exit the log may already be gone.
    ~Store() { Disconnect(); }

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
    }

    void EnsureOpen() {
        if (!opened) Open(Paths::DataFolder() / DefaultFileName);
    }

    void Close() {
        if (!opened) return;
        Save();
        Disconnect();
        values.clear();
        dirty.clear();
        deleted.clear();
        cleared = false;
        reportedNoFile = false;
        opened = false;
        file.clear();
    }

    void Save() {
        if (!opened || (dirty.empty() && deleted.empty() && !cleared)) return;
        if (db == nullptr) {
            if (!reportedNoFile) Log::Error("stored settings: no usable file, changes stay in memory only");
            reportedNoFile = true;
            return;
        }
        int code = Write();
        if (code != SQLITE_OK && SqliteFile::IsDamage(code)) {
            // The memory holds every setting, so a fresh file loses nothing.
            Disconnect();
            SqliteFile::MoveAside(file, What);
            if (SqliteFile::Connect(file, Schema, What, db) == SqliteFile::EConnection::Ready) {
                cleared = true;
                for (const auto& entry : values) dirty.insert(entry.first);
                code = Write();
            }
        }
        if (code != SQLITE_OK) {
            Log::Error("stored settings cannot be saved to {}: {}", file.string(), sqlite3_errstr(code));
            return;
        }
        dirty.clear();
        deleted.clear();
        cleared = false;
    }

    const Value* Find(std::string_view key) {
        EnsureOpen();
        const auto it = values.find(key);
        return it == values.end() ? nullptr : &it->second;
    }

    void Set(std::string_view key, Value value) {
        EnsureOpen();
        std::string name(key);
        deleted.erase(name);
        dirty.insert(name);
        values.insert_or_assign(std::move(name), std::move(value));
    }

    void Delete(std::string_view key) {
        EnsureOpen();
        const auto it = values.find(key);
        if (it == values.end()) return;
        dirty.erase(it->first);
        deleted.insert(it->first);
        values.erase(it);
    }

    void DeleteAll() {
        EnsureOpen();
        values.clear();
        dirty.clear();
        deleted.clear();
        cleared = true;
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

    // One transaction with every pending change; returns the SQLite result code.
    int Write() {
        int code = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) return code;
        code = WriteChanges();
        if (code == SQLITE_OK) code = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return code;
    }

    int WriteChanges() {
        if (cleared) {
            const int code = sqlite3_exec(db, "DELETE FROM settings", nullptr, nullptr, nullptr);
            if (code != SQLITE_OK) return code;
        }
        {
            Statement remove(db, "DELETE FROM settings WHERE key = ?1");
            if (!remove) return sqlite3_errcode(db);
            for (const std::string& key : deleted) {
                sqlite3_bind_text(remove.Get(), 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
                if (const int code = sqlite3_step(remove.Get()); code != SQLITE_DONE) return code;
                sqlite3_reset(remove.Get());
            }
        }
        Statement upsert(db, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)");
        if (!upsert) return sqlite3_errcode(db);
        for (const std::string& key : dirty) {
            const auto it = values.find(key);
            if (it == values.end()) continue;
            sqlite3_bind_text(upsert.Get(), 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (const int* i = std::get_if<int>(&it->second)) {
                sqlite3_bind_int(upsert.Get(), 2, *i);
            } else if (const float* f = std::get_if<float>(&it->second)) {
                sqlite3_bind_double(upsert.Get(), 2, static_cast<double>(*f));
            } else {
                const std::string& s = std::get<std::string>(it->second);
                sqlite3_bind_text(upsert.Get(), 2, s.c_str(), static_cast<int>(s.size()), SQLITE_STATIC);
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
    std::set<std::string, std::less<>> dirty;
    std::set<std::string, std::less<>> deleted;
    bool cleared = false;  // DeleteAll since the last save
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
