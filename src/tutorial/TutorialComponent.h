#pragma once
// One tutorial step: a data asset (content/Tutorial/<name>.json) naming its overlay kind, the phase
// whose entry brings it up, the lowest level it applies from and a delay. Once its overlay has been
// closed it is stored as completed under "Tutorial_" + its asset name and never comes up again.

#include "core/EGameState.h"
#include "tutorial/ETutorialType.h"

#include <functional>
#include <memory>
#include <string>

namespace moo {

class TutorialComponent : public std::enable_shared_from_this<TutorialComponent> {
public:
    explicit TutorialComponent(std::string assetName) : name(std::move(assetName)) {}
    virtual ~TutorialComponent() = default;
    TutorialComponent(const TutorialComponent&) = delete;
    TutorialComponent& operator=(const TutorialComponent&) = delete;

    ETutorialType tutorialType = ETutorialType::Money;
    EGameState spawnType = EGameState::MainMenu;
    int level = 1;
    float spawnDelaySeconds = 0.f;
    /// Called when the step's event arrives while its condition holds (set by the manager).
    std::function<void()> SpawnAction;

    const std::string& Name() const { return name; }
    ETutorialType GetTutorialType() const { return tutorialType; }
    EGameState SpawnType() const { return spawnType; }
    int Level() const { return level; }
    float SpawnDelaySeconds() const { return spawnDelaySeconds; }

    /// Arms the step: from now on its event calls spawnAction whenever the condition holds.
    virtual void WaitUntilSpawnEvent(std::function<void()> spawnAction);
    /// The step may come up now.
    virtual bool IsCondition() const;
    virtual void Completed();
    virtual void ResetSave();
    virtual bool IsCompleted() const;

    /// The stored-settings key of the completion flag.
    std::string SaveKey() const { return "Tutorial_" + name; }

protected:
    /// Calls SpawnAction when the condition holds; handlers hold the step weakly, so a step that is
    /// gone is never called.
    void RequestIfCondition();

private:
    std::string name;
};

}  // namespace moo
