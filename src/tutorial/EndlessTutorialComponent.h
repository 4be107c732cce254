#pragma once
// The step that introduces Endless mode: it comes up in Normal mode once Endless is unlocked.

#include "tutorial/TutorialComponent.h"

namespace moo {

class EndlessTutorialComponent : public TutorialComponent {
public:
    using TutorialComponent::TutorialComponent;

    /// Its own level is not used: the unlock level of Endless mode decides.
    bool IsCondition() const override;
};

}  // namespace moo
