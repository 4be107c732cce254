#pragma once
// Timed routines: C++20 coroutines owned by a component.
//
//   Routine Saucer::CoSpawning() {
//       while (HasToSpawn()) {
//           co_await WaitSeconds(cooldown);
//           co_await WaitUntil([this] { return weightOnScreen < maxWeight; });
//           co_await CoDropOne();   // a nested routine runs to its end first
//       }
//   }
//
// A routine runs synchronously up to its first wait when started. It stops when its object is
// deactivated or destroyed, or by its handle; switching the component off does not stop it.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace moo {

struct WaitCondition {
    enum class EKind { None, Frames, ScaledSeconds, RealSeconds, Until, EndOfFrame };
    EKind kind = EKind::None;
    long frame = 0;          // Frames: the frame to resume on; others: the frame of suspension
    double until = 0.0;      // seconds on the matching clock
    bool inEndPass = false;  // suspended while running end-of-frame routines
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type {
        WaitCondition wait;
        std::coroutine_handle<promise_type> child;  // a nested routine being awaited; owned
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
        ~promise_type() {
            if (child) child.destroy();
        }
    };
    using CoHandle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle) handle.destroy();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }

    explicit operator bool() const { return static_cast<bool>(handle); }
    CoHandle Release() { return std::exchange(handle, {}); }

    // Awaiting a routine runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return !handle; }
    void await_suspend(CoHandle parent) noexcept {
        parent.promise().wait = {};
        parent.promise().child = std::exchange(handle, {});
    }
    void await_resume() const noexcept {}

private:
    explicit Routine(CoHandle h) : handle(h) {}
    CoHandle handle;
};

/// Resumes after n frames (n = 1: the next frame).
struct WaitFrames {
    int frames = 1;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const;
    void await_resume() const noexcept {}
};

/// Resumes after t seconds of scaled time; stands still while the time scale is 0.
struct WaitSeconds {
    float seconds = 0.f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const;
    void await_resume() const noexcept {}
};

/// Resumes after t seconds of real time, whatever the time scale.
struct WaitRealtime {
    float seconds = 0.f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const;
    void await_resume() const noexcept {}
};

/// Resumes on the first frame after this one on which the predicate holds.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const;
    void await_resume() const noexcept {}
};

/// Resumes after this frame has been rendered.
struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const;
    void await_resume() const noexcept {}
};

/// What StartCoroutine returns: tells whether the routine still runs, and stops it.
class RoutineHandle {
public:
    struct State {
        bool finished = false;
        bool stopRequested = false;
    };
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<State> s) : state(std::move(s)) {}
    bool IsRunning() const { return state && !state->finished && !state->stopRequested; }
    explicit operator bool() const { return IsRunning(); }
    void Stop() {
        if (state) state->stopRequested = true;
    }

private:
    std::shared_ptr<State> state;
};

}  // namespace moo
