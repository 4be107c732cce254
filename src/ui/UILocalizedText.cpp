#include "ui/UILocalizedText.h"

#include "platform/locale/Localization.h"
#include "platform/ui/UIText.h"

namespace moo {

void UILocalizedText::Refresh() {
    if (textField) textField->text = Localize(wordID);
}

void UILocalizedText::OnEnable() {
    Localization::OnLanguageChanged.Add(this, &UILocalizedText::OnLanguageChanged);
    Refresh();
}

void UILocalizedText::OnDisable() {
    Localization::OnLanguageChanged.Remove(this, &UILocalizedText::OnLanguageChanged);
}

}  // namespace moo
