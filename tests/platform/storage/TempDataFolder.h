#pragma once
// A fresh data folder per test, with the stored settings opened in it; removed afterwards.

#include "platform/core/Paths.h"
#include "platform/storage/SaveStatus.h"
#include "platform/storage/StoredSettings.h"
#include "support/TempFolder.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace moo::test {

class TempDataFolder : public ::testing::Test {
protected:
    TempDataFolder() {
        folder = MakeTempFolder("moo-test");
        Paths::SetDataFolder(folder);
        // A problem of the last test's folder is none of this one's.
        SaveStatus::Reset();
        StoredSettings::Open(folder / "settings.db");
    }
    ~TempDataFolder() override {
        StoredSettings::Close();
        SaveStatus::Reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    /// Closes and reopens the stored settings, as a restart of the game does.
    void Restart() {
        StoredSettings::Close();
        StoredSettings::Open(folder / "settings.db");
    }

    /// What the settings file itself holds for a key, read past the store's memory.
    std::optional<std::string> RowInFile(const std::string& key) const {
        sqlite3* db = nullptr;
        std::optional<std::string> value;
        if (sqlite3_open_v2((folder / "settings.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
                sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(stmt) == SQLITE_ROW) {
                    value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
                }
            }
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
        return value;
    }

    std::filesystem::path folder;
};

}  // namespace moo::test
