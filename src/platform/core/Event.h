#pragma once
// Multicast callbacks. A handler added as (object, member function) is removed by the same pair;
// a lambda is removed by the id Add returned. Scene-wired handlers are "persistent" and survive
// RemoveAllListeners, which only drops the run-time ones.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <typeindex>
#include <vector>

namespace moo {

using ListenerId = std::uint64_t;

template <class... Args>
class Event {
public:
    using Function = std::function<void(Args...)>;

    ListenerId Add(Function fn) { return Push(std::move(fn), nullptr, {}, false); }

    template <class T>
    ListenerId Add(T* target, void (T::*method)(Args...)) {
        return Push([target, method](Args... args) { (target->*method)(args...); }, target, KeyOf(method), false);
    }

    /// A handler wired in the scene configuration.
    ListenerId AddPersistent(Function fn) { return Push(std::move(fn), nullptr, {}, true); }

    template <class T>
    ListenerId AddPersistent(T* target, void (T::*method)(Args...)) {
        return Push([target, method](Args... args) { (target->*method)(args...); }, target, KeyOf(method), true);
    }

    /// Removes the last handler added with this (object, member function) pair.
    template <class T>
    bool Remove(T* target, void (T::*method)(Args...)) {
        const MethodKey key = KeyOf(method);
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (it->target == target && it->method == key) {
                entries.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }

    bool Remove(ListenerId id) {
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (it->id == id) {
                entries.erase(it);
                return true;
            }
        }
        return false;
    }

    /// Drops the run-time handlers; scene-wired ones stay.
    void RemoveAllListeners() {
        std::erase_if(entries, [](const Entry& e) { return !e.persistent; });
    }
    void Clear() { entries.clear(); }

    /// Calls every handler in the order added; handlers added or removed meanwhile take effect next time.
    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = entries;
        for (const Entry& e : snapshot) e.fn(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    std::size_t Count() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }

private:
    struct MethodKey {
        std::array<unsigned char, 32> bytes{};
        std::size_t size = 0;
        const std::type_info* type = nullptr;
        bool operator==(const MethodKey& o) const {
            return size == o.size && type != nullptr && o.type != nullptr && *type == *o.type &&
                   std::memcmp(bytes.data(), o.bytes.data(), size) == 0;
        }
    };

    struct Entry {
        ListenerId id;
        Function fn;
        const void* target;
        MethodKey method;
        bool persistent;
    };

    template <class M>
    static MethodKey KeyOf(M method) {
        static_assert(sizeof(M) <= 32, "member function pointer too large");
        MethodKey key;
        std::memcpy(key.bytes.data(), &method, sizeof(M));
        key.size = sizeof(M);
        key.type = &typeid(M);
        return key;
    }

    ListenerId Push(Function fn, const void* target, MethodKey key, bool persistent) {
        const ListenerId id = ++nextId;
        entries.push_back(Entry{id, std::move(fn), target, key, persistent});
        return id;
    }

    std::vector<Entry> entries;
    ListenerId nextId = 0;
};

/// A scene-configured list of actions without arguments (button clicks, state hooks).
using Action = Event<>;

}  // namespace moo
