#pragma once
// A language button: switches every shown text to its language, and keeps the choice.

#include "platform/core/Component.h"
#include "ui/SupportedLanguages.h"

namespace moo {

class UIChangeLanguage : public Component {
public:
    SupportedLanguages language = SupportedLanguages::English;

    void SetLanguage();
};

}  // namespace moo
