#pragma once
// A fixed text in the current language, rewritten whenever the language changes.

#include "core/WordIDs.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>

namespace moo {

class UIText;

class UILocalizedText : public Component {
public:
    Handle<UIText> textField;
    WordIDs wordID = WordIDs::EmptyID;
    /// What fills the word's {0}, when it has one.
    std::string argument;

    /// Gives the label's object a localized text and writes the words at once: a screen built
    /// hidden holds them before it is first shown, so that they are rasterised ahead.
    static UILocalizedText& Attach(UIText& field, WordIDs word);

    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLanguageChanged() { Refresh(); }
};

}  // namespace moo
