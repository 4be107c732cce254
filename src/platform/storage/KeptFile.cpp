/*
 * Replaces a file by way of a temporary one, and reads back the first of two versions that passes
 * the caller's check. Both directions rest on ReadOne, which sorts a version into missing, good or
 * damaged. Replace has the new bytes on disk under the temporary name before it touches an older
 * version, then clears damaged versions out of the way, and only then does its two renames.
 */
#include "platform/storage/KeptFile.h"

#include "platform/core/Log.h"
#include "platform/storage/DurableFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace moo {
namespace fs = std::filesystem;
namespace {

struct Attempt {
    KeptFile::EState state = KeptFile::EState::Missing;
    std::string bytes;
    std::string reason;
};

bool Exists(const fs::path& file) {
    std::error_code ec;
    // A dangling link is something in the way too.
    return fs::exists(fs::symlink_status(file, ec));
}

// An existing file counts as damaged until it has been both read and accepted by check, so a read
// error and a rejected content are treated alike. The reason is filled for the missing case too,
// because Read quotes it for both versions.
Attempt ReadOne(const fs::path& file, const KeptFile::Check& check) {
    Attempt attempt;
    if (!Exists(file)) {
        attempt.reason = "it does not exist";
        return attempt;
    }
    attempt.state = KeptFile::EState::Damaged;
    if (!DurableFile::Read(file, attempt.bytes, attempt.reason)) {
        // The messages name the file already.
        const std::string named = file.string() + ": ";
        // Callers put the path in front of the reason themselves; left in, it would appear twice.
        if (attempt.reason.starts_with(named)) attempt.reason.erase(0, named.size());
        return attempt;
    }
    if (!check(attempt.bytes, attempt.reason)) return attempt;
    attempt.state = KeptFile::EState::Good;
    return attempt;
}

// A version that exists and cannot be read is moved out of the way of the save, never overwritten.
bool KeepIfDamaged(const fs::path& file, const KeptFile::Check& check, std::string& error) {
    // Missing and good versions both pass; false comes only when a damaged one cannot be moved,
    // and that stops the save.
    const Attempt attempt = ReadOne(file, check);
    if (attempt.state != KeptFile::EState::Damaged) return true;
    const fs::path aside = KeptFile::MoveAside(file);
    if (aside.empty()) {
        error = file.string() + " cannot be read (" + attempt.reason + ") nor moved aside";
        return false;
    }
    Log::Warning("save file {} cannot be read ({}); it is kept as {}", file.string(), attempt.reason, aside.string());
    return true;
}

}  // namespace

fs::path KeptFile::BackupPath(const fs::path& path) { return path.string() + ".bak"; }

fs::path KeptFile::MoveAside(const fs::path& file) {
    for (int n = 1; n < 1000; ++n) {
        const fs::path aside = file.string() + ".damaged-" + std::to_string(n);
        // A rename would replace an existing file, so taken names are skipped: with ".damaged-1"
        // present, the file becomes ".damaged-2". Numbers end at 999, and a failed rename gives up
        // at once without trying further names.
        if (Exists(aside)) continue;
        std::error_code ec;
        fs::rename(file, aside, ec);
        if (!ec) return aside;
        Log::Error("{} cannot be moved aside to {}: {}", file.string(), aside.string(), ec.message());
        return {};
    }
    Log::Error("{} cannot be moved aside: every numbered name is taken", file.string());
    return {};
}

KeptFile::Version KeptFile::Read(const fs::path& path, const Check& check) {
    Attempt current = ReadOne(path, check);
    if (current.state == EState::Good) return {EState::Good, std::move(current.bytes), {}};

    const fs::path backup = BackupPath(path);
    Attempt kept = ReadOne(backup, check);
    if (kept.state == EState::Good) {
        // A crash between the two renames of a save leaves only the kept version; that is no damage.
        if (current.state == EState::Damaged) {
            Log::Warning("save file {} cannot be read ({}); its previous version {} is used", path.string(),
                         current.reason, backup.string());
        }
        return {EState::Good, std::move(kept.bytes), {}};
    }
    // One damaged version is enough for Damaged, so a caller can tell "never saved" from "saved
    // but unreadable".
    if (current.state == EState::Missing && kept.state == EState::Missing) return {EState::Missing, {}, {}};
    return {EState::Damaged,
            {},
            "save file " + path.string() + " cannot be read: " + current.reason + "; its previous version " +
                backup.string() + " cannot be read either: " + kept.reason};
}

bool KeptFile::Replace(const fs::path& path, std::string_view bytes, const Check& check, std::string& error) {
    const auto fail = [&](const std::string& why) {
        error = "save file " + path.string() + " cannot be written: " + why;
        return false;
    };
    std::error_code ec;
    // The error is not looked at here: without the folder, creating the temporary file fails and
    // reports it.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);

    // A leftover of an interrupted save (or anything planted there) goes; unlinking never follows a link.
    const fs::path temporary = path.string() + ".tmp";
    // DurableFile::Create refuses an existing name, so a leftover has to go first; ENOENT is the
    // usual case of none.
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT)
        return fail(temporary.string() + " cannot be removed: " + std::strerror(errno));
    std::string why;
    if (!DurableFile::Create(temporary, bytes, why)) return fail(why);

    const fs::path backup = BackupPath(path);
    // Both checks come before the renames, since moving the current file to the backup name would
    // overwrite a damaged backup.
    if (!KeepIfDamaged(backup, check, why) || !KeepIfDamaged(path, check, why)) {
        ::unlink(temporary.c_str());
        return fail(why);
    }
    // Only a good version is still in place here: it becomes the kept one.
    if (Exists(path)) {
        // When the current file was missing or has been moved aside, this is skipped and the older
        // backup stays. A failed rename is logged and the save goes on.
        fs::rename(path, backup, ec);
        if (ec) Log::Warning("previous version of {} cannot be kept: {}", path.string(), ec.message());
    }
    fs::rename(temporary, path, ec);
    // If the previous version has already become the backup, Read still finds it there after this
    // failure.
    if (ec) {
        ::unlink(temporary.c_str());
        return fail("it cannot be replaced: " + ec.message());
    }
    // A bare file name has an empty parent path, so the working folder is flushed instead.
    DurableFile::SyncFolder(path.has_parent_path() ? path.parent_path() : fs::path("."));
    return true;
}

}  // namespace moo
