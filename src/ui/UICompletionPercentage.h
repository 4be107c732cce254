#pragma once
// How far through the level the bar got, in whole per cent (truncated, so 2 of 3 is 66). On a won
// level every bar is topped up first, so the won screen shows 100.

#include "core/WordIDs.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>

namespace moo {

class UISlider;
class UIText;

class UICompletionPercentage : public Component {
public:
    Handle<UIText> textField;
    /// The template, with one "{0}" for the number.
    WordIDs wordID = WordIDs::EmptyID;
    Handle<UISlider> progressionBar;

    /// The screen that holds it runs this as it is shown.
    void Refresh();
    /// "0" for an empty bar (also one whose maximum is 0), else floor(value / maximum × 100).
    static std::string PercentageText(float value, float maximum);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowText();

    std::string number = "0";
};

}  // namespace moo
