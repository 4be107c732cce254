/*
 * Fills a text field with the words of its ID and listens for language changes only while enabled;
 * the refresh in OnEnable catches up with a language switched in the meantime.
 */
#include "ui/UILocalizedText.h"

#include "platform/core/SceneObject.h"
#include "platform/locale/Localization.h"
#include "platform/ui/UIText.h"

namespace moo {

UILocalizedText& UILocalizedText::Attach(UIText& field, WordIDs word) {
    UILocalizedText* localized = field.Object().AddComponent<UILocalizedText>([&field, word](UILocalizedText& l) {
        l.textField = &field;
        l.wordID = word;
    });
    localized->Refresh();
    return *localized;
}

void UILocalizedText::Refresh() {
    // Without an argument the plain word is fetched and no placeholder is filled.
    if (textField) textField->text = argument.empty() ? Localize(wordID) : Localize(wordID, argument);
}

void UILocalizedText::OnEnable() {
    Localization::OnLanguageChanged.Add(this, &UILocalizedText::OnLanguageChanged);
    Refresh();
}

void UILocalizedText::OnDisable() { Localization::OnLanguageChanged.Remove(this, &UILocalizedText::OnLanguageChanged); }

}  // namespace moo
