#include "ui/UIChangeLanguage.h"

#include "platform/locale/Localization.h"

namespace moo {

void UIChangeLanguage::SetLanguage() { Localization::SetLanguage(LanguageCode(language)); }

}  // namespace moo
