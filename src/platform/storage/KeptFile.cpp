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

using EState = KeptFile::EState;

struct Attempt {
    EState state = EState::Missing;
    std::string bytes;
    std::string reason;
};

bool Exists(const fs::path& file) {
    std::error_code ec;
    // A dangling link is something in the way too.
    return fs::exists(fs::symlink_status(file, ec));
}

Attempt ReadOne(const fs::path& file, const KeptFile::Check& check) {
    Attempt attempt;
    switch (DurableFile::Read(file, attempt.bytes, attempt.reason)) {
        case DurableFile::ERead::Missing:
            attempt.reason = "it does not exist";
            return attempt;
        case DurableFile::ERead::Unreadable:
            attempt.state = EState::Unreadable;
            break;
        case DurableFile::ERead::NotAFile:
            attempt.state = EState::Damaged;
            break;
        case DurableFile::ERead::Read:
            attempt.state = check(attempt.bytes, attempt.reason);
            return attempt;
    }
    // The messages name the file already.
    const std::string named = file.string() + ": ";
    if (attempt.reason.starts_with(named)) attempt.reason.erase(0, named.size());
    return attempt;
}

// A foreign version beside a good one is damage that happened to hit the key's mark.
EState Settled(EState state, EState other) {
    return state == EState::Foreign && other == EState::Good ? EState::Damaged : state;
}

// Moves a version that stands in the way of the save out of it; never overwrites it.
bool KeepIfDamaged(const fs::path& file, const Attempt& attempt, EState state, std::string& error) {
    if (state != EState::Damaged) return true;
    const fs::path aside = KeptFile::MoveAside(file);
    if (aside.empty()) {
        error = file.string() + " cannot be read (" + attempt.reason + ") nor moved aside";
        return false;
    }
    Log::Warning("save file {} cannot be read ({}); it is kept as {}", file.string(), attempt.reason, aside.string());
    return true;
}

// Clears the place of a temporary file: a leftover of an interrupted save goes, and so does anything planted
// there (unlinking never follows a link); a folder is moved aside, since it may hold anything.
bool ClearTemporary(const fs::path& temporary, std::string& error) {
    if (::unlink(temporary.c_str()) == 0 || errno == ENOENT) return true;
    if (errno == EISDIR || errno == EPERM) {
        const fs::path aside = KeptFile::MoveAside(temporary);
        if (!aside.empty()) {
            Log::Warning("{} was in the way of saves; it is kept as {}", temporary.string(), aside.string());
            return true;
        }
    }
    error = temporary.string() + " cannot be removed: " + std::strerror(errno);
    return false;
}

}  // namespace

bool KeptFile::WriteWhole(const fs::path& file, std::string_view bytes, std::string& error) {
    const fs::path temporary = file.string() + ".tmp";
    if (!ClearTemporary(temporary, error) || !DurableFile::Create(temporary, bytes, error)) return false;
    std::error_code ec;
    fs::rename(temporary, file, ec);
    if (!ec) return true;
    ::unlink(temporary.c_str());
    error = file.string() + " cannot be replaced: " + ec.message();
    return false;
}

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
    if (current.state == EState::Unreadable)
        return {EState::Unreadable, {}, "save file " + path.string() + " cannot be read: " + current.reason};

    const fs::path backup = BackupPath(path);
    Attempt kept = ReadOne(backup, check);
    if (kept.state == EState::Good) {
        // A crash between the two renames of a save leaves only the kept version; that is no damage.
        if (current.state != EState::Missing) {
            Log::Warning("save file {} cannot be read ({}); its previous version {} is used", path.string(),
                         current.reason, backup.string());
        }
        return {EState::Good, std::move(kept.bytes), {}};
    }
    if (current.state == EState::Missing && kept.state == EState::Missing) return {EState::Missing, {}, {}};
    EState state = EState::Damaged;
    if (current.state == EState::Foreign || kept.state == EState::Foreign) state = EState::Foreign;
    if (kept.state == EState::Unreadable) state = EState::Unreadable;
    return {state,
            {},
            "save file " + path.string() + " cannot be read: " + current.reason + "; its previous version " +
                backup.string() + " cannot be read either: " + kept.reason};
}

bool KeptFile::Replace(const fs::path& path, std::string_view bytes, const Check& check, std::string& error,
                       EState* refused) {
    const auto fail = [&](const std::string& why) {
        error = "save file " + path.string() + " cannot be written: " + why;
        return false;
    };
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);

    const fs::path temporary = path.string() + ".tmp";
    std::string why;
    if (!ClearTemporary(temporary, why) || !DurableFile::Create(temporary, bytes, why)) return fail(why);

    const fs::path backup = BackupPath(path);
    const Attempt current = ReadOne(path, check);
    const Attempt kept = ReadOne(backup, check);
    const EState currentState = Settled(current.state, kept.state);
    const EState keptState = Settled(kept.state, current.state);
    for (const auto& [state, attempt, file] :
         {std::tuple{currentState, &current, &path}, {keptState, &kept, &backup}}) {
        if (state != EState::Unreadable && state != EState::Foreign) continue;
        ::unlink(temporary.c_str());
        if (refused != nullptr) *refused = state;
        return fail(file->string() + " cannot be read (" + attempt->reason + "); it is not written over");
    }
    if (!KeepIfDamaged(backup, kept, keptState, why) || !KeepIfDamaged(path, current, currentState, why)) {
        ::unlink(temporary.c_str());
        return fail(why);
    }
    // Only a good version is still in place here: it becomes the kept one. Without one, the new version is
    // kept too, so that one bad byte in the file never leaves it without a version to fall back on.
    if (currentState == EState::Good) {
        fs::rename(path, backup, ec);
        if (ec) Log::Warning("previous version of {} cannot be kept: {}", path.string(), ec.message());
    } else if (keptState != EState::Good && !WriteWhole(backup, bytes, why)) {
        Log::Warning("first version of {} cannot be kept: {}", path.string(), why);
    }
    fs::rename(temporary, path, ec);
    if (ec) {
        ::unlink(temporary.c_str());
        return fail("it cannot be replaced: " + ec.message());
    }
    DurableFile::SyncFolder(path.has_parent_path() ? path.parent_path() : fs::path("."));
    return true;
}

}  // namespace moo
