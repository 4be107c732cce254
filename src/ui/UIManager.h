#pragma once
// The UI hub: level bars, captions, counters and the screens' entry points.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace moo {

class UIExtraLivesCounter;
class ChestBehaviour;
class UICoinCounter;

class UIManager : public Component {
public:
    UIExtraLivesCounter* extraLivesCounter = nullptr;
    ChestBehaviour* chestBehaviour = nullptr;
    UICoinCounter* coinCounter = nullptr;

    void UpdateLevelFieldsOnBar(int currentLevel) { shownLevel = currentLevel; }
    void ShowExtraDamage(float value) { shownExtraDamage = value; }
    void ActivateFade() { ++fades; }
    /// The play screen's colour on the current background. (Kept until the HUD takes it.)
    void ChangeGameplayUIColor(Color color) { gameplayUIColor = color; }
    Color GameplayUIColor() const { return gameplayUIColor; }
    /// The level bars. (Minimal for now: the values are kept until the HUD draws the bars.)
    void InitProgressionBars(int maxValue) {
        progressionMax = maxValue;
        progressionValue = 0;
    }
    void UpdateProgressionBars(int value) { progressionValue += value; }
    int ProgressionMax() const { return progressionMax; }
    int ProgressionValue() const { return progressionValue; }

    int ShownLevel() const { return shownLevel; }
    float ShownExtraDamage() const { return shownExtraDamage; }
    int FadeCount() const { return fades; }

private:
    int shownLevel = 0;
    float shownExtraDamage = 0.f;
    int fades = 0;
    Color gameplayUIColor = Color::White();
    int progressionMax = 0;
    int progressionValue = 0;
};

}  // namespace moo
