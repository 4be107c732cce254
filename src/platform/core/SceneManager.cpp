/*
 * Scenes are registered as named builder functions, and at most one built scene is owned at a
 * time. A requested load is only noted down; ApplyPendingLoad carries it out through LoadNow. That
 * frees the old scene before it makes and builds the new one.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace moo {
namespace {

SceneManager* currentManager = nullptr;

}  // namespace

SceneManager::SceneManager() { currentManager = this; }

SceneManager::~SceneManager() {
    active.reset();
    if (currentManager == this) currentManager = nullptr;
}

SceneManager* SceneManager::Current() { return currentManager; }

void SceneManager::Register(const std::string& name, Builder builder) {
    // Registering a name again replaces its builder but keeps its build index.
    if (!builders.count(name)) order.push_back(name);
    builders[name] = std::move(builder);
}

bool SceneManager::LoadNow(const std::string& name) {
    auto it = builders.find(name);
    if (it == builders.end()) {
        Log::Error("no scene named \"{}\"", name);
        return false;
    }
    active.reset();  // the old scene's objects run their destruction hooks first
    active = std::make_unique<Scene>(name);
    // Set before the builder runs, so the shorthands it calls work on this scene.
    Scene::SetCurrent(active.get());
    activeName = name;
    ++loads;
    it->second(*active);
    return true;
}

void SceneManager::RequestReload() {
    if (!activeName.empty()) pending = activeName;
}

bool SceneManager::RequestLoad(const std::string& name) {
    if (!builders.count(name)) {
        Log::Error("no scene named \"{}\"", name);
        return false;
    }
    pending = name;
    return true;
}

void SceneManager::ApplyPendingLoad() {
    if (!pending) return;
    const std::string name = *pending;
    // Cleared first, so a load requested while the scene builds is kept for the next call.
    pending.reset();
    LoadNow(name);
}

int SceneManager::ActiveBuildIndex() const {
    auto it = std::find(order.begin(), order.end(), activeName);
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

}  // namespace moo
