#pragma once
// Runs the routines of one scene. The scene drives it twice a frame: once after the per-frame
// calls and once after rendering (for routines waiting for the end of the frame).

#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

#include <memory>
#include <vector>

namespace moo {

class Component;

class RoutineScheduler {
public:
    enum class EPass { Normal, EndOfFrame };

    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    /// Takes the routine, runs it up to its first wait and keeps it if it has not finished.
    RoutineHandle Start(Component& owner, Routine routine);
    void StopAllOf(const Component& owner);
    /// Drops every routine (scene teardown).
    void Clear();
    void Run(EPass pass);
    std::size_t Count() const;
    /// Frees the frames of stopped routines (the scene calls it before freeing destroyed objects).
    void ReleaseStopped();

private:
    struct Entry {
        Routine::CoHandle root;
        Component* owner = nullptr;
        Handle<Component> ownerHandle;
        std::shared_ptr<RoutineHandle::State> state;
    };

    /// Advances one entry as far as it goes in this pass; true when it is over.
    bool Advance(Entry& entry, EPass pass);
    /// Frees the entry's frame and takes it off its owner's count.
    static void Drop(Entry& entry);

    std::vector<std::unique_ptr<Entry>> entries;
    int runDepth = 0;
};

}  // namespace moo
