#pragma once
// A caption with the current level, e.g. "Play level 12".

#include "core/WordIDs.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace moo {

class UIText;

class UIShowLevel : public Component {
public:
    Handle<UIText> levelField;
    WordIDs wordID = WordIDs::PlayID;

    void Refresh();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    Routine CoRefreshNextFrame();
    void OnLanguageChanged() { Refresh(); }
};

}  // namespace moo
