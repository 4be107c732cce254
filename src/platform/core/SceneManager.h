#pragma once
// Owns the active scene and rebuilds it on request. Loads happen between frames, so the
// scene that asked is never freed under its own feet; saved data are untouched.

#include "platform/core/Scene.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace moo {

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    /// The manager of the running program (nullptr in tests that build scenes by hand).
    static SceneManager* Current();

    /// Registers a scene; the first one registered has build index 0.
    void Register(const std::string& name, Builder builder);
    /// Builds the named scene now, replacing the active one. False when the name is unknown.
    bool LoadNow(const std::string& name);
    void RequestReload();
    /// False (and a log line) when no scene has that name.
    bool RequestLoad(const std::string& name);
    /// Performs a requested load; the app loop calls it between frames.
    void ApplyPendingLoad();
    bool HasPendingLoad() const { return pending.has_value(); }

    Scene* Active() const { return active.get(); }
    int ActiveBuildIndex() const;
    int LoadCount() const { return loads; }

private:
    std::map<std::string, Builder> builders;
    std::vector<std::string> order;
    std::unique_ptr<Scene> active;
    std::string activeName;
    std::optional<std::string> pending;
    int loads = 0;
};

}  // namespace moo
