#pragma once
// A short notice that progress cannot be saved, and why: shown for a few seconds the first time each
// problem appears in a session (SaveStatus), over the top of the screen, then hidden again.

#include "core/WordIDs.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/storage/SaveStatus.h"

#include <set>

namespace moo {

class UIText;

class UISaveNotice : public Component {
public:
    // Scene configuration.
    Handle<UIText> text;
    /// What is shown and hidden: the notice's plate.
    Handle<SceneObject> plate;
    /// Real seconds the notice stays.
    float showSeconds = 6.f;

    /// The reason's words for a problem; EmptyID for none.
    static WordIDs ReasonOf(ESaveProblem problem);

protected:
    void Start() override;
    void Update() override;

private:
    std::set<ESaveProblem> shown;
    float left = 0.f;
};

}  // namespace moo
