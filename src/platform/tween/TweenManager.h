#pragma once
// The tweens of one scene. The app loop calls Update once per frame, after the routines; tweens
// made during it start in the next frame. Finished tweens go back to a pool for reuse.

#include "platform/core/Scene.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace moo {

namespace detail {
class TweenCore;
struct TweenFactory;
}  // namespace detail

class TweenManager : public SceneFacility {
public:
    explicit TweenManager(Scene& owner);
    ~TweenManager() override;

    /// Advances every playing tween by the frame's scaled or real duration, as each one asks.
    void Update(float scaledDt, float realDt);

    /// Kills the tweens whose target is `target` (see TweenTarget::Key); returns how many.
    /// Killed tweens read inactive at once and are recycled at the end of the next Update.
    int Kill(const void* target, bool complete = false);
    void KillAll(bool complete = false);

    /// Tweens and sequences running on their own (nested ones count with their sequence).
    std::size_t ActiveCount() const;
    std::size_t PooledCount() const { return pool.size(); }

    Scene& GetScene() const { return scene; }

private:
    friend struct detail::TweenFactory;

    /// A blank core with the current defaults, running from the next Update.
    std::shared_ptr<detail::TweenCore> Acquire(bool isSequence);
    void Collect();
    void Recycle(const std::shared_ptr<detail::TweenCore>& core);

    Scene& scene;
    std::vector<std::shared_ptr<detail::TweenCore>> active;
    std::vector<std::shared_ptr<detail::TweenCore>> added;
    std::vector<std::shared_ptr<detail::TweenCore>> pool;
};

}  // namespace moo
