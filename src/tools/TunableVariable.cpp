/*
 * Ties a row's labels and buttons to a float that lives inside another component. InitValidation
 * does the set-up, and Start, Value, SetValue and UpdateUI all go through it, so a row can be used
 * before its Start has run. A click steps the value through SetValue, which writes the field,
 * stores it and refreshes the labels. When no field was found, reads give 0 and writes are
 * dropped.
 */
#include "tools/TunableVariable.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"
#include "tools/DebugLogCustom.h"
#include "tools/TunableRegistry.h"

#include <fmt/format.h>

#include <algorithm>

namespace moo {

void TunableVariable::Start() { InitValidation(); }

void TunableVariable::InitValidation() {
    if (isInitialized) return;
    // Set before the work below, because UpdateUI at the end calls back into this method; set
    // last, the two would recurse without end. It also means that a failed lookup is not tried
    // again.
    isInitialized = true;
    SceneObject* owner = componentOwner.Get();
    componentVariableField = owner != nullptr ? TunableRegistry::Find(*owner, componentClass, variableName) : nullptr;
    // A stored value replaces the field's current one only if its key exists, so a row that was
    // never changed leaves the component's own value alone.
    if (componentVariableField == nullptr)
        Log::Warning("tuning row: no tunable {}.{} on \"{}\"", componentClass, variableName,
                     owner != nullptr ? owner->Name() : "(no owner)");
    else if (StoredSettings::HasKey(GetTuningVariableName()))
        *componentVariableField = StoredSettings::GetFloat(GetTuningVariableName(), *componentVariableField);
    // The step is shown with the same digits as the value: 0.1 with two decimals labels the
    // buttons "+0.10" and "-0.10".
    const std::string step = Format(increment);
    if (UIButton* up = increaseButton.Get()) {
        up->onClick.Add(this, &TunableVariable::ValueIncrease);
        if (auto* label = up->GetComponentInChildren<UIText>()) label->text = "+" + step;
    }
    if (UIButton* down = decreaseButton.Get()) {
        down->onClick.Add(this, &TunableVariable::ValueDecrease);
        if (auto* label = down->GetComponentInChildren<UIText>()) label->text = "-" + step;
    }
    UpdateUI();
}

void TunableVariable::OnDestroy() {
    if (UIButton* up = increaseButton.Get()) up->onClick.Remove(this, &TunableVariable::ValueIncrease);
    if (UIButton* down = decreaseButton.Get()) down->onClick.Remove(this, &TunableVariable::ValueDecrease);
}

std::string TunableVariable::Format(float value) const {
    // The inner braces take the precision from the second argument, so 1.5 with two decimals gives
    // "1.50". The clamp matters because fmt throws on a negative precision.
    return fmt::format("{:.{}f}", value, std::clamp(decimals, 0, 9));
}

float TunableVariable::Value() {
    InitValidation();
    return componentVariableField != nullptr ? *componentVariableField : 0.f;
}

void TunableVariable::SetValue(float val) {
    InitValidation();
    if (componentVariableField == nullptr) return;
    *componentVariableField = val;
    StoredSettings::SetFloat(GetTuningVariableName(), val);
    StoredSettings::Save();
    UpdateUI();
    if (DebugLogCustom* log = DebugLogCustom::Instance()) log->AddMessage(variableName + " = " + Format(val), 1.5f);
}

void TunableVariable::ValueIncrease() { SetValue(Value() + increment); }

void TunableVariable::ValueDecrease() { SetValue(Value() - increment); }

void TunableVariable::UpdateUI() {
    InitValidation();
    if (UIText* name = variableNameText.Get()) name->text = variableName;
    if (UIText* value = variableValueText.Get()) value->text = Format(Value());
}

std::string TunableVariable::GetTuningVariableName() const {
    const SceneObject* owner = componentOwner.Get();
    // Owner "Cow", class "Gun" and field "damage" give "Cow|Gun|damage". Renaming any part leaves
    // the earlier stored value unread, and owners of the same name share one value.
    return (owner != nullptr ? owner->Name() : std::string()) + "|" + componentClass + "|" + variableName;
}

std::vector<std::string> TunableVariable::GetVariables() const { return TunableRegistry::Fields(componentClass); }

}  // namespace moo
