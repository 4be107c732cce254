#pragma once
// The scene's pools of short-lived copies, one per template (shots, hit sparks): a copy given
// back is switched off and used again, instead of a new hierarchy being built and torn down for
// every shot and every hit.

#include "bonuses/SceneObjectPool.h"
#include "platform/core/Scene.h"

#include <deque>

namespace moo {

class TemplatePools : public SceneFacility {
public:
    explicit TemplatePools(Scene&) {}
    /// The pool of that template's copies, made on first use.
    SceneObjectPool& Of(const Template& objectTemplate);

private:
    // A deque: pools handed out stay where they are when one is added.
    std::deque<SceneObjectPool> pools;
};

}  // namespace moo
