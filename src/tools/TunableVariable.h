#pragma once
// An on-screen tuning row: the name and value of one float field of a component, with buttons that
// step it down and up. Each change is stored (under owner|class|field) and applied again when the
// row starts in a later session.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>
#include <vector>

namespace moo {

class SceneObject;
class UIButton;
class UIText;

class TunableVariable : public Component {
public:
    Handle<UIText> variableNameText;
    Handle<UIText> variableValueText;
    Handle<UIButton> decreaseButton;
    Handle<UIButton> increaseButton;
    int decimals = 2;
    Handle<SceneObject> componentOwner;
    std::string componentClass;
    std::string variableName;
    float increment = 0.1f;

    float Value();
    float GetValue() { return Value(); }
    void SetValue(float val);
    void ValueIncrease();
    void ValueDecrease();
    void UpdateUI();
    /// Initialises once: finds the field, wires the buttons, labels them.
    void InitValidation();
    std::string GetTuningVariableName() const;
    /// The tunable fields of the target class.
    std::vector<std::string> GetVariables() const;
    /// A number with `decimals` digits after the point.
    std::string Format(float value) const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    float* componentVariableField = nullptr;
    bool isInitialized = false;
};

}  // namespace moo
