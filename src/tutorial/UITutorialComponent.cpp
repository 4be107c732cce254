#include "tutorial/UITutorialComponent.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "tutorial/TutorialComponent.h"
#include "tutorial/TutorialManager.h"

namespace moo {

void UITutorialComponent::Init() {
    TutorialManager* found = Object().GetScene().FindObjectOfType<TutorialManager>(true);
    if (found == nullptr || manager.Same(found)) return;
    manager = found;
    // The overlay may be destroyed before it ever woke, so the handler checks that it is still there.
    subscription =
        found->InvokeTutorialComponent.Add([self = Handle<UITutorialComponent>(this)](
                                               std::shared_ptr<TutorialComponent> step, std::function<void()> done) {
            if (self) self->OnInvoke(std::move(step), std::move(done));
        });
}

void UITutorialComponent::OnDestroy() {
    if (manager) manager->InvokeTutorialComponent.Remove(subscription);
}

void UITutorialComponent::OnInvoke(std::shared_ptr<TutorialComponent> step, std::function<void()> completion) {
    if (step->GetTutorialType() != tutorialType) return;
    Activate();
    PreDestroyEvent.Add([step] { step->Completed(); });
    PreDestroyEvent.Add(std::move(completion));
}

void UITutorialComponent::Activate(float) {
    // Shown again for the next step while the last one is still closing: it stays.
    closing.Stop();
    Object().SetActive(true);
    onEnableEvent.Invoke();
}

void UITutorialComponent::Deactivate(float delayTime) {
    // The steps are stored and the manager's gate opens before the panel goes away.
    PreDestroyEvent.Invoke();
    if (Object().ActiveInHierarchy()) closing = StartCoroutine(CoDeactivate(delayTime));
}

Routine UITutorialComponent::CoDeactivate(float delayTime) {
    if (delayTime > 0.f)
        co_await WaitRealtime{delayTime};
    else
        co_await WaitFrames{1};
    Object().SetActive(false);
}

}  // namespace moo
