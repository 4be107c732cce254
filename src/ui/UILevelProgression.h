#pragma once
// One level bar: the level being played, the next one, and the progress through it (the weight of
// the orbs destroyed, or the damage dealt to a boss).

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace moo {

class UIText;
class UISlider;

class UILevelProgression : public Component {
public:
    Handle<UIText> currentLevelField;
    Handle<UIText> nextLevelField;
    Handle<UISlider> levelProgressionSlider;
    /// End-of-level screens are shown after the level counter has moved on.
    bool isEndLevel = false;

    void InitBar(int maxValue);
    void UpdateProgressionBar(int value);
    void UpdateLevelFields(int currentLevel);

protected:
    void Awake() override;
};

}  // namespace moo
