#pragma once
// One row of the trophy panel: the trophy's title and next goal, a bar with the player's value over
// the next threshold (or the completed text), a step picture that fills step by step and a
// transparency that rises with each step.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

#include <memory>
#include <string>
#include <vector>

namespace moo {

class TrophyComponent;
class UIImage;
class UISlider;
class UIText;

/// A step's picture and the bar's colour at it.
struct UITrophyData {
    std::string trophySkin;
    Color trophyColor = Color::White();
};

/// One entry per threshold, and the picture of a trophy whose every step is reached.
struct UITrophyLevel {
    std::vector<UITrophyData> uiTrophy;
    std::string trophyCompletedSkin;
};

class UITrophyComponent : public Component {
public:
    // Scene configuration.
    UITrophyLevel uiTrophyLevel;
    /// The step picture, filled; the same picture unfilled behind it.
    Handle<UIImage> skinUpTrophy;
    Handle<UIImage> skinBackTrophy;
    /// The row's background; the image on the row's own object when unset.
    Handle<UIImage> backgroundImage;
    Handle<UIText> titleText;
    Handle<UIText> descriptionText;
    bool activeFilledSkin = true;
    Handle<UISlider> levelSlider;
    Handle<UIImage> sliderColor;
    Handle<UIText> sliderText;
    bool activeAlphaMod = true;
    float minAlpha = 0.5f;

    void Init(std::shared_ptr<const TrophyComponent> trophy);
    /// Recomputes the row from the current save data and redraws it.
    void RefreshUI();

    const TrophyComponent* Trophy() const { return trophy.get(); }
    int MaxValue() const { return maxValue; }
    int CurrentValue() const { return currentValue; }
    int CurrentIndex() const { return currentIndex; }
    const std::string& Description() const { return description; }

    /// The player's value for the trophy's goal kind, -1 when it has none.
    static int PlayerValue(const TrophyComponent& trophy);

private:
    void RefreshValue();

    std::shared_ptr<const TrophyComponent> trophy;
    int maxValue = 0;
    int currentValue = 0;
    int currentIndex = 0;
    float deltaAlpha = 0.f;
    std::string description;
};

}  // namespace moo
