#pragma once
// What stands between the game and its saves, for the log and for a notice to the player. A problem that
// passes (no space left, a write that failed) lasts until a write works again; one that makes saving unsafe
// (a file or key the game cannot read, a key missing while saves sealed with it are there) stops saving in
// that data folder for the rest of the session, so that nothing the game cannot read is ever written over.
// Thread-safe: the save thread reports, the game thread asks.

#include <filesystem>
#include <string>

namespace moo {

enum class ESaveProblem {
    None,
    /// The disk, or the user's share of it, is full.
    NoSpace,
    /// A write failed for another reason (a read-only disk, a folder the game may not write).
    WriteFailed,
    /// A save file or the data folder cannot be read (permissions, a failing disk).
    Unreadable,
    /// The key is missing while saves sealed with it are there.
    KeyMissing,
    /// The key cannot be read or is not a key (wrong length, a link), or the saves were sealed with another.
    KeyUnusable,
};

class SaveStatus {
public:
    /// Stops saving into folder for the rest of the session; the first reason is the one kept (true then).
    static bool Stop(const std::filesystem::path& folder, ESaveProblem problem, const std::string& why);
    /// Whether saving into folder was stopped; the reason (naming the file) in why.
    static bool Stopped(const std::filesystem::path& folder, std::string* why = nullptr);
    /// The outcome of a write of file: None when it worked (which ends a passing problem of that file), else
    /// the problem.
    static void Wrote(const std::filesystem::path& file, ESaveProblem problem);
    /// The problem to tell the player of now: the reason saving into folder stopped, else that of a file
    /// of it whose last write failed.
    static ESaveProblem Problem(const std::filesystem::path& folder);
    /// Back to no problem anywhere: a new session (tests).
    static void Reset();
};

}  // namespace moo
