#pragma once
// What a tween works on and lives for: a scene object or component (weak handle), a shared
// resource such as a material (weak pointer), or nothing. A tween whose target is gone ends
// quietly; Tween::Kill(target) finds tweens by it.

#include "platform/core/Handle.h"

#include <cstddef>
#include <memory>

namespace moo {

class TweenTarget {
public:
    TweenTarget() = default;
    TweenTarget(std::nullptr_t) {}        // NOLINT: no target
    TweenTarget(const Trackable* target)  // NOLINT: a component or scene object
        : key(target), token(target ? target->Token() : nullptr), gone(target != nullptr && !target->IsAlive()) {}
    /// An empty handle means the owner is already gone: the tween ends at its first update.
    template <class T>
    TweenTarget(const Handle<T>& target) : TweenTarget(static_cast<const Trackable*>(target.Get())) {  // NOLINT
        gone = !target;
    }
    template <class T>
    TweenTarget(const std::shared_ptr<T>& shared) : key(shared.get()), resource(shared), gone(!shared) {}  // NOLINT

    bool Alive() const {
        if (gone) return false;
        if (token) return token->alive;
        if (key != nullptr) return !resource.expired();
        return true;
    }
    /// Identity for Tween::Kill; never dereferenced.
    const void* Key() const { return key; }

private:
    const void* key = nullptr;
    std::shared_ptr<LifeToken> token;
    std::weak_ptr<const void> resource;
    bool gone = false;
};

}  // namespace moo
