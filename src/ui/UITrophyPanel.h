#pragma once
// The trophy panel: one row per trophy, made the first time it opens, every row recomputed from the
// save data at every opening.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"

#include <memory>
#include <vector>

namespace moo {

class SceneObject;
class TrophyComponent;
class UIPanel;
class UITrophyComponent;

class UITrophyPanel : public Component {
public:
    // Scene configuration.
    /// Load the trophies from content/TrophyComponent when created.
    bool loadByResources = true;
    /// In display order.
    std::vector<std::shared_ptr<const TrophyComponent>> trophyComponent;
    /// Rows are made under it.
    Handle<SceneObject> container;
    /// The row: its root carries a UITrophyComponent.
    Template templateUITrophy;

    /// Makes the rows on the first opening, refreshes them all, then shows the panel.
    void ShowPanel();
    /// The rows made so far, in display order.
    std::vector<UITrophyComponent*> Rows() const;

protected:
    void Awake() override;

private:
    Routine CoShowPanel();

    /// The panel, on a child, so that this component wakes while it is hidden.
    UIPanel* popup = nullptr;
    std::vector<Handle<UITrophyComponent>> uiTrophies;
};

}  // namespace moo
