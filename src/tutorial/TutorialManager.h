#pragma once
// Loads the tutorial steps, arms each one, and hands them to the overlays strictly one at a time:
// a step whose event arrives waits its delay, then keeps polling while another step is showing or
// while the game is out of the step's phase. A step asked for or shown is not asked for again in
// the same run.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "tutorial/TutorialComponent.h"

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace moo {

class TutorialManager : public Component {
public:
    /// Load every step from the content folder "Tutorial" at creation.
    bool loadByResources = true;
    std::vector<std::shared_ptr<TutorialComponent>> tutorialComponents;

    /// Raised with a step to show and the callback the overlay calls once it is closed.
    Event<std::shared_ptr<TutorialComponent>, std::function<void()>> InvokeTutorialComponent;

    /// The step being shown, or null.
    TutorialComponent* CurrentComponent() const { return currentComponent.get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    Routine CoSpawn(std::shared_ptr<TutorialComponent> step);

    std::shared_ptr<TutorialComponent> currentComponent;
    /// Steps waiting to show or shown in this run.
    std::set<const TutorialComponent*> requested;
};

}  // namespace moo
