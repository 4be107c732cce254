/*
 * Enabled buttons listen for the language change, so one button's choice also makes the others
 * redraw their art.
 */
#include "ui/UIChangeLanguage.h"

#include "platform/locale/Localization.h"
#include "platform/ui/UIImage.h"

namespace moo {

void UIChangeLanguage::SetLanguage() { Localization::SetLanguage(LanguageCode(language)); }

bool UIChangeLanguage::IsCurrent() const { return Localization::Language() == LanguageCode(language); }

void UIChangeLanguage::OnEnable() {
    Localization::OnLanguageChanged.Add(this, &UIChangeLanguage::ShowCurrent);
    // The language may have changed while this button was disabled and not listening.
    ShowCurrent();
}

void UIChangeLanguage::OnDisable() { Localization::OnLanguageChanged.Remove(this, &UIChangeLanguage::ShowCurrent); }

void UIChangeLanguage::ShowCurrent() {
    if (background) background->sprite = IsCurrent() ? currentSprite : otherSprite;
}

}  // namespace moo
