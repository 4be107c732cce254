/*
 * Loads the steps in Awake and arms them in Start; each request from a step then starts its own
 * CoSpawn routine. currentComponent is the gate between these routines: it is set before a step is
 * handed out and cleared by the callback passed along with it.
 */
#include "tutorial/TutorialManager.h"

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
        // The step stores this function itself, so capturing it by shared pointer would form a
        // cycle and keep it alive for ever.
        step->WaitUntilSpawnEvent([self = Handle<TutorialManager>(this), weak = std::weak_ptr(step)] {
            if (auto s = weak.lock(); s && self) self->StartCoroutine(self->CoSpawn(std::move(s)));
        });
    }
}

Routine TutorialManager::CoSpawn(std::shared_ptr<TutorialComponent> step) {
    // Real time, so that waiting steps move on while the game is paused; at least one frame.
    do {
        // The delay is also the polling interval: a blocked step with 0.4 s looks again every 0.4
        // s.
        if (step->SpawnDelaySeconds() > 0.f) co_await WaitRealtime{step->SpawnDelaySeconds()};
        else co_await WaitFrames{1};
    } while (currentComponent);
    // Nothing suspends between the loop's last test and this line, so another waiting routine
    // cannot slip through the gate in between.
    currentComponent = step;
    if (InvokeTutorialComponent.Empty())
        Log::Warning("tutorial \"{}\": no overlay listens; later steps wait for ever", step->Name());
    InvokeTutorialComponent.Invoke(step, [self = Handle<TutorialManager>(this)] {
        if (self) self->currentComponent.reset();
    });
}

}  // namespace moo
