#pragma once
// Announces a trophy step the moment it is reached, with the achievement popup: follows the
// unlock system's progress values from the first run on, when it takes the steps already reached.

#include "economy/EUnlockType.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <vector>

namespace moo {

class UITrophyPanel;
class UnlockSystem;

class UITrophyAnnouncer : public Component {
public:
    // Scene configuration: the panel whose trophies are announced.
    Handle<UITrophyPanel> trophyPanel;

    /// A progress value changed: a trophy of that kind that reaches a new step shows its goal.
    void OnProgress(EUnlockType type, int value);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Handle<UnlockSystem> followed;
    /// By trophy of the panel: the index of its next step, as last seen.
    std::vector<int> reachedSteps;
};

}  // namespace moo
