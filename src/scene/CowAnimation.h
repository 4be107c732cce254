#pragma once
// The cow's animation graph: Idle, Walk (paced by "MotionSpeed", with the dust hook) and their
// shooting twins (on "Shooting"), over the parts of the cow model.

#include <memory>

namespace moo {

class AnimatorController;

class CowAnimation {
public:
    /// Built once and shared by every cow model.
    static std::shared_ptr<const AnimatorController> Controller();
};

}  // namespace moo
