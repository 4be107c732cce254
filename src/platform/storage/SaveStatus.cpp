/*
 * Keeps two tables behind one mutex: folders where saving is stopped, and files whose last write
 * failed. Stop adds to the first and nothing but Reset takes an entry out, while Wrote adds to and
 * clears the second. Problem looks at the stopped folders first and at failing files only when it
 * finds none there. Paths go through Key before use, so both tables agree on how a folder is
 * spelled.
 */
#include "platform/storage/SaveStatus.h"

#include <map>
#include <mutex>

namespace moo {
namespace {

struct Stop {
    ESaveProblem problem = ESaveProblem::None;
    std::string why;
};

struct State {
    std::mutex mutex;  // guards what follows
    std::map<std::filesystem::path, Stop> stopped;
    std::map<std::filesystem::path, ESaveProblem> failing;
};

// One name for a folder however it was written ("saves/" and "saves" alike).
std::filesystem::path Key(const std::filesystem::path& folder) {
    std::filesystem::path key = folder.lexically_normal();
    // "saves/" has an empty file name after normalizing and becomes "saves"; a bare root such as
    // "/" has no relative part and stays as it is.
    if (!key.has_filename() && key.has_relative_path()) key = key.parent_path();
    return key;
}

State& TheState() {
    static State state;
    return state;
}

}  // namespace

bool SaveStatus::Stop(const std::filesystem::path& folder, ESaveProblem problem, const std::string& why) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // try_emplace leaves an existing entry alone, so the first reason stays and later calls give
    // false. The moo:: is needed because Stop alone names this method here.
    return s.stopped.try_emplace(Key(folder), moo::Stop{problem, why}).second;
}

bool SaveStatus::Stopped(const std::filesystem::path& folder, std::string* why) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    const auto it = s.stopped.find(Key(folder));
    if (it == s.stopped.end()) return false;
    if (why != nullptr) *why = it->second.why;
    return true;
}

void SaveStatus::Wrote(const std::filesystem::path& file, ESaveProblem problem) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // The folder part is normalized just as in Problem, which compares it with the parent of each
    // entry.
    const std::filesystem::path key = Key(file.parent_path()) / file.filename();
    if (problem == ESaveProblem::None)
        s.failing.erase(key);
    else
        s.failing.insert_or_assign(key, problem);
}

ESaveProblem SaveStatus::Problem(const std::filesystem::path& folder) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    const std::filesystem::path key = Key(folder);
    if (const auto it = s.stopped.find(key); it != s.stopped.end()) return it->second.problem;
    // A full disk is the likelier cause of the others' failures too.
    ESaveProblem problem = ESaveProblem::None;
    for (const auto& [file, failure] : s.failing) {
        if (file.parent_path() != key) continue;
        if (failure == ESaveProblem::NoSpace) return failure;
        // Without a full disk, the last failing file in path order decides.
        problem = failure;
    }
    return problem;
}

void SaveStatus::Reset() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    s.stopped.clear();
    s.failing.clear();
}

}  // namespace moo
