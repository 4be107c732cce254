#pragma once
// A fixed text in the current language, rewritten whenever the language changes.

#include "platform/core/Component.h"
#include "ui/WordIDs.h"

namespace moo {

class UIText;

class UILocalizedText : public Component {
public:
    UIText* textField = nullptr;
    WordIDs wordID = WordIDs::EmptyID;

    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLanguageChanged() { Refresh(); }
};

}  // namespace moo
