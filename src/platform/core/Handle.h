#pragma once
// Weak handles: references to scene objects and components that read empty once the target is destroyed.

#include <memory>
#include <type_traits>

namespace moo {

/// Shared between a target and the handles to it; outlives the target.
struct LifeToken {
    bool alive = true;
};

/// Base of everything a handle can point at.
class Trackable {
public:
    Trackable() = default;
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() { token->alive = false; }

    // Read from the target itself: the per-frame walks ask every component, and the token lives
    // elsewhere in memory.
    bool IsAlive() const { return alive; }
    const std::shared_ptr<LifeToken>& Token() const { return token; }

protected:
    void MarkDestroyed() {
        alive = false;
        token->alive = false;
    }

private:
    std::shared_ptr<LifeToken> token = std::make_shared<LifeToken>();
    bool alive = true;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}                                                      // NOLINT: reads like a null pointer
    Handle(T* target) : ptr(target), token(target ? target->Token() : nullptr) {}  // NOLINT
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : Handle(other.Get()) {}  // NOLINT

    /// The target, or nullptr once it has been destroyed.
    T* Get() const { return token && token->alive ? ptr : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() {
        ptr = nullptr;
        token.reset();
    }
    /// Whether both point at the same target, alive or not.
    bool Same(const Handle& other) const { return ptr == other.ptr; }
    bool Same(const T* other) const { return ptr == other; }
    /// Live targets compare equal when they are the same; every empty handle equals every other.
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    T* ptr = nullptr;
    std::shared_ptr<LifeToken> token;
};

}  // namespace moo
