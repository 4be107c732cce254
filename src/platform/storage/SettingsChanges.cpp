/*
 * Merges batches of setting changes, turns them into JSON and back for a journal, and writes them
 * to the settings table. Add keeps one batch equal to the older and newer ones applied in turn.
 * WriteTo wraps WriteChanges in a transaction, so that a batch reaches the table whole or not at
 * all.
 */
#include "platform/storage/SettingsChanges.h"

#include <sqlite3.h>

namespace moo {
namespace {

// Owns a prepared statement and finalizes it on every way out, including the early returns in
// WriteChanges. A failed prepare leaves it null, which the bool test shows.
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

// Stops at the first failing step and returns its code with the earlier steps already applied; the
// rollback in WriteTo undoes those. Clearing comes first, or it would wipe the values just set.
int WriteChanges(sqlite3* db, const SettingsChanges& batch) {
    if (batch.cleared) {
        const int code = sqlite3_exec(db, "DELETE FROM settings", nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) return code;
    }
    {
        Statement remove(db, "DELETE FROM settings WHERE key = ?1");
        if (!remove) return sqlite3_errcode(db);
        for (const std::string& key : batch.deleted) {
            // SQLITE_STATIC makes SQLite use the string's own memory without a copy, which holds
            // because batch outlives the step.
            sqlite3_bind_text(remove.Get(), 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (const int code = sqlite3_step(remove.Get()); code != SQLITE_DONE) return code;
            // A stepped statement must be reset before the next key can be bound to it.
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
            // The value column has no declared type, so 2.0 stays a floating-point value there and
            // is loaded as a float again, not as an int.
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

}  // namespace

// Keeps a key out of deleted once it is set, and out of set once it is deleted. If the older batch
// sets volume to 5 and the newer one deletes it, only the deletion remains; folding in a later
// volume of 7 leaves only that value. A newer clear makes everything older pointless, so it
// replaces the whole batch.
void SettingsChanges::Add(SettingsChanges newer) {
    if (newer.cleared) {
        *this = std::move(newer);
        return;
    }
    for (const std::string& key : newer.deleted) {
        set.erase(key);
        // Recorded even when a pending value was just erased, because the table may hold an older
        // value of the key.
        deleted.insert(key);
    }
    for (auto& [key, value] : newer.set) {
        deleted.erase(key);
        set.insert_or_assign(key, std::move(value));
    }
}

nlohmann::json SettingsChanges::ToJson() const {
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, value] : set) {
        // Each value says its type, so that a float of whole value comes back a float.
        if (const int* i = std::get_if<int>(&value))
            values[key] = {{"int", *i}};
        else if (const float* f = std::get_if<float>(&value))
            values[key] = {{"float", *f}};
        else
            values[key] = {{"text", std::get<std::string>(value)}};
    }
    // A float setting volume of 2 appears under set as "volume": {"float": 2.0}. FromJson requires
    // all three members, so they are written even when empty.
    return {{"cleared", cleared}, {"deleted", deleted}, {"set", std::move(values)}};
}

bool SettingsChanges::FromJson(const nlohmann::json& doc, SettingsChanges& changes) {
    // Filled apart from changes, so that a document refused halfway leaves the caller's batch
    // untouched.
    SettingsChanges read;
    const auto cleared = doc.find("cleared");
    const auto deleted = doc.find("deleted");
    const auto values = doc.find("set");
    if (!doc.is_object() || cleared == doc.end() || !cleared->is_boolean() || deleted == doc.end() ||
        !deleted->is_array() || values == doc.end() || !values->is_object())
        return false;
    read.cleared = cleared->get<bool>();
    for (const auto& key : *deleted) {
        if (!key.is_string()) return false;
        read.deleted.insert(key.get<std::string>());
    }
    for (const auto& [key, value] : values->items()) {
        // Exactly one member, the type name with its value, so begin() below is valid and
        // unambiguous.
        if (!value.is_object() || value.size() != 1) return false;
        const std::string& type = value.begin().key();
        const nlohmann::json& v = value.begin().value();
        if (type == "int" && v.is_number_integer())
            read.set.emplace(key, v.get<int>());
        else if (type == "float" && v.is_number())
            read.set.emplace(key, v.get<float>());
        else if (type == "text" && v.is_string())
            read.set.emplace(key, v.get<std::string>());
        else
            return false;
    }
    changes = std::move(read);
    return true;
}

// BEGIN IMMEDIATE asks for the write lock at once, so a file locked by another writer fails here,
// before any change and with nothing to roll back.
int SettingsChanges::WriteTo(sqlite3* db) const {
    int code = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return code;
    code = WriteChanges(db, *this);
    if (code == SQLITE_OK) code = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // Also reached when COMMIT itself fails, which can leave the transaction open and make the
    // next BEGIN fail. The rollback's own result is ignored, so the caller gets the code of the
    // first failure.
    if (code != SQLITE_OK) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return code;
}

}  // namespace moo
