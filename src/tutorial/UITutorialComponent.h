#pragma once
// The overlay panel of one tutorial kind. Shown when the tutorial manager hands out a step of its
// kind; closing it (its close control calls Deactivate) stores the step as completed and frees the
// manager for the next one. Its object is inactive while hidden.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "tutorial/ETutorialType.h"

#include <functional>
#include <memory>

namespace moo {

class TutorialComponent;
class TutorialManager;

class UITutorialComponent : public Component {
public:
    ETutorialType tutorialType = ETutorialType::Money;
    /// Scene-wired, run every time the overlay is shown.
    Action onEnableEvent;
    /// Run when the overlay is closed: the completion of every step it has shown.
    Action PreDestroyEvent;

    ETutorialType TutorialType() const { return tutorialType; }
    void SetTutorialType(ETutorialType type) { tutorialType = type; }

    /// Connects to the scene's tutorial manager (none: nothing to connect to).
    void Init();
    /// Shows the overlay; the delay is not used.
    void Activate(float delayTime = 0.f);
    /// Closes the overlay: the steps are stored as completed at once, the panel goes after
    /// delayTime seconds of real time.
    void Deactivate(float delayTime);

protected:
    void OnDestroy() override;

private:
    void OnInvoke(std::shared_ptr<TutorialComponent> step, std::function<void()> completion);
    Routine CoDeactivate(float delayTime);

    Handle<TutorialManager> manager;
    ListenerId subscription = 0;
    RoutineHandle closing;
};

}  // namespace moo
