#include "tutorial/TutorialManager.h"

#include "core/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "tutorial/TutorialAssets.h"

#include <algorithm>

namespace moo {

void TutorialManager::Awake() {
    if (loadByResources) tutorialComponents = TutorialAssets::LoadFolder(Paths::Content("Tutorial"));
}

void TutorialManager::Start() {
    for (const auto& step : tutorialComponents) {
        step->WaitUntilSpawnEvent([self = Handle<TutorialManager>(this), weak = std::weak_ptr(step)] {
            auto s = weak.lock();
            // Entering the phase again while the step waits or shows must not queue it twice.
            if (!s || !self || !self->requested.insert(s.get()).second) return;
            self->StartCoroutine(self->CoSpawn(std::move(s)));
        });
    }
}

Routine TutorialManager::CoSpawn(std::shared_ptr<TutorialComponent> step) {
    const auto inItsPhase = [&step] {
        const GameManager* manager = GameManager::Instance();
        return manager == nullptr || manager->CurrentPhase() == step->SpawnType();
    };
    // Real time, so that waiting steps move on while the game is paused; at least one frame. A menu
    // step left behind by a quick tap on Play waits for the menu to come back.
    do {
        co_await WaitUntil{inItsPhase};
        if (step->SpawnDelaySeconds() > 0.f)
            co_await WaitRealtime{step->SpawnDelaySeconds()};
        else
            co_await WaitFrames{1};
    } while (currentComponent || !inItsPhase());
    if (step->IsCompleted()) co_return;
    currentComponent = step;
    if (InvokeTutorialComponent.Empty())
        Log::Warning("tutorial \"{}\": no overlay listens; later steps wait for ever", step->Name());
    InvokeTutorialComponent.Invoke(step, [self = Handle<TutorialManager>(this)] {
        if (self) self->currentComponent.reset();
    });
}

}  // namespace moo
