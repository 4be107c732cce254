/*
 * Opens an SQLite file in steps that each must succeed: private file mode, connection, quick
 * check, schema. Connect makes one attempt and sorts a failure into Damaged or Unusable. Open
 * reacts to Damaged alone, moving the file aside and connecting once more, so a file that is
 * merely locked keeps its place.
 */
#include "platform/storage/SqliteFile.h"

#include "platform/core/Log.h"
#include "platform/storage/KeptFile.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

namespace moo {
namespace fs = std::filesystem;
namespace {

// SQLITE_OK, SQLITE_CORRUPT when the check finds damage, or the code that stopped it.
int QuickCheck(sqlite3* db, std::string& problem) {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
        problem = sqlite3_errmsg(db);
        return sqlite3_errcode(db);
    }
    // A step that yields no row, for example on a locked file, returns its own code, so that
    // Connect does not take it for damage.
    int code = sqlite3_step(check);
    if (code != SQLITE_ROW) {
        problem = sqlite3_errmsg(db);
    } else {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        // quick_check answers with a single row "ok" when it finds nothing; otherwise the first
        // row describes a problem and is enough for the log.
        code = text != nullptr && std::string_view(text) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
        if (code != SQLITE_OK) problem = text ? text : "integrity check failed";
    }
    sqlite3_finalize(check);
    return code;
}

// The file exists, readable by its user only, before SQLite opens it: SQLite makes new files by the umask,
// and gives its journals the mode of the file. A link in its place is refused.
bool MakePrivate(const fs::path& file, std::string& problem) {
    // The mode 0600 applies only when the file is created here. The new file is empty, which
    // SQLite accepts as a new database.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0) {
        problem = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
        return false;
    }
    struct stat info {};
    // An existing file open to group or others is narrowed: 0644 has bits in the mask and becomes
    // 0600.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        ::fchmod(fd, S_IRUSR | S_IWUSR);
    ::close(fd);
    return true;
}

}  // namespace

bool SqliteFile::IsDamage(int code) {
    // Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779,
    // and 779 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

SqliteFile::EConnection SqliteFile::Connect(const fs::path& file, const char* schema, std::string_view what,
                                            sqlite3*& db) {
    std::error_code ec;
    // A failure here is not reported by itself; without the folder, MakePrivate cannot create the
    // file and gives the reason.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    // A failed open usually still leaves a handle that must be closed. Setting db to null keeps
    // the promise that it is open only when Ready.
    const auto disconnect = [&db] {
        if (db != nullptr) sqlite3_close_v2(db);
        db = nullptr;
    };
    std::string problem;
    if (!MakePrivate(file, problem)) {
        Log::Warning("{} file {} cannot be opened: {}", what, file.string(), problem);
        return EConnection::Unusable;
    }
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                        nullptr) != SQLITE_OK) {
        Log::Warning("{} file {} cannot be opened: {}", what, file.string(), db ? sqlite3_errmsg(db) : "out of memory");
        disconnect();
        return EConnection::Unusable;
    }
    // Set before the check, which already reads the file and may have to wait for a lock.
    sqlite3_busy_timeout(db, BusyTimeoutMs);
    int code = QuickCheck(db, problem);
    if (code == SQLITE_OK) {
        // Runs on every connect, not just for a fresh file, so the schema must tolerate tables
        // that already exist.
        code = sqlite3_exec(db, schema, nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) problem = sqlite3_errmsg(db);
    }
    if (code == SQLITE_OK) return EConnection::Ready;
    Log::Warning("{} file {} cannot be used: {}", what, file.string(), problem);
    // Closed before returning, so that Open moves aside a file this connection no longer holds;
    // problem was copied from the handle earlier.
    disconnect();
    return IsDamage(code) ? EConnection::Damaged : EConnection::Unusable;
}

sqlite3* SqliteFile::Open(const fs::path& file, const char* schema, std::string_view what) {
    sqlite3* db = nullptr;
    EConnection connection = Connect(file, schema, what, db);
    // Tried again only once: if the second attempt finds damage too, the result is null.
    if (connection == EConnection::Damaged) {
        MoveAside(file, what);
        connection = Connect(file, schema, what, db);
    }
    return connection == EConnection::Ready ? db : nullptr;
}

void SqliteFile::MoveAside(const fs::path& file, std::string_view what) {
    const fs::path aside = KeptFile::MoveAside(file);
    if (aside.empty()) return;
    // A leftover journal belongs to the damaged file and must not be replayed into the fresh one.
    std::error_code ec;
    // For settings.db this is settings.db-journal, which takes the kept file's name plus the same
    // suffix so the two stay paired. A missing journal only sets ec.
    fs::rename(file.string() + "-journal", aside.string() + "-journal", ec);
    Log::Warning("{} file {} is damaged; it is kept as {} and a fresh file is started", what, file.string(),
                 aside.string());
}

}  // namespace moo
