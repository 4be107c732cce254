#pragma once
// A language button: switches every shown text to its language, and keeps the choice. The button
// of the current language wears its own art.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "ui/SupportedLanguages.h"

#include <string>

namespace moo {

class UIImage;

class UIChangeLanguage : public Component {
public:
    SupportedLanguages language = SupportedLanguages::English;
    /// Optional: the button's image, with the art for the current language and for the others.
    Handle<UIImage> background;
    std::string currentSprite;
    std::string otherSprite;

    void SetLanguage();
    bool IsCurrent() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowCurrent();
};

}  // namespace moo
