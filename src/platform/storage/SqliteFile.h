#pragma once
// Opening an SQLite file of the data folder for use: a short busy timeout so that a file another process
// holds is waited for a moment, not given up at once; a quick check; the schema made. A file SQLite finds
// damaged is moved aside under a numbered name, with its journal, and a fresh one is started.

#include <filesystem>
#include <string_view>

struct sqlite3;

namespace moo {

class SqliteFile {
public:
    enum class EConnection { Ready, Damaged, Unusable };
    static constexpr int BusyTimeoutMs = 1000;

    /// One attempt; db is open only when Ready. Only damage that SQLite reports counts as Damaged; a locked
    /// or unreachable file is left alone. what names the file in log lines ("stored settings").
    static EConnection Connect(const std::filesystem::path& file, const char* schema, std::string_view what,
                               sqlite3*& db);
    /// Connects, and once more after moving a damaged file aside; null (logged) when the file cannot be used.
    static sqlite3* Open(const std::filesystem::path& file, const char* schema, std::string_view what);
    static void MoveAside(const std::filesystem::path& file, std::string_view what);
    static bool IsDamage(int code);
};

}  // namespace moo
