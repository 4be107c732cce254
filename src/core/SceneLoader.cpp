/*
 * Passes scene requests to the running SceneManager, or logs a warning when there is none.
 */
#include "core/SceneLoader.h"

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace moo {

void SceneLoader::LoadCurrentScene() {
    // Set before the manager is looked up, so it applies even when no reload follows.
    Time::SetTimeScale(1.f);
    if (SceneManager* manager = SceneManager::Current())
        manager->RequestReload();
    else
        Log::Warning("scene reload asked with no scene manager running");
}

void SceneLoader::LoadSceneByName(const std::string& name) {
    if (SceneManager* manager = SceneManager::Current())
        manager->RequestLoad(name);
    else
        Log::Warning("scene \"{}\" asked with no scene manager running", name);
}

}  // namespace moo
