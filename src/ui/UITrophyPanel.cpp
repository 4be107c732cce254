/*
 * Builds the trophy panel's rows on demand and shows it. Awake fills the trophy list and finds the
 * popup; ShowPanel then starts a coroutine that makes the rows if there are none, refreshes the
 * live ones and shows the popup once the frame has ended.
 */
#include "ui/UITrophyPanel.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UIPanel.h"
#include "ui/TrophyAssets.h"
#include "ui/UITrophyComponent.h"

namespace moo {

void UITrophyPanel::Awake() {
    if (loadByResources) {
        trophyComponent.clear();
        for (auto& trophy : TrophyAssets::LoadFolder(Paths::Content("TrophyComponent")))
            trophyComponent.push_back(std::move(trophy));
    }
    popup = GetComponentInChildren<UIPanel>(true);
}

std::vector<UITrophyComponent*> UITrophyPanel::Rows() const {
    std::vector<UITrophyComponent*> rows;
    // A handle whose row is gone gives null and is skipped, so the result can be shorter than
    // uiTrophies.
    for (const auto& row : uiTrophies)
        if (UITrophyComponent* live = row.Get()) rows.push_back(live);
    return rows;
}

void UITrophyPanel::ShowPanel() { StartCoroutine(CoShowPanel()); }

Routine UITrophyPanel::CoShowPanel() {
    // The list itself marks the rows as made: if no row could be made, the next opening tries
    // again.
    if (uiTrophies.empty() && container) {
        for (const auto& trophy : trophyComponent) {
            SceneObject* row = Object().GetScene().Instantiate(templateUITrophy, container.Get());
            UITrophyComponent* component = row ? row->GetComponent<UITrophyComponent>() : nullptr;
            if (component == nullptr) {
                Log::Error("trophy panel: the row template has no UITrophyComponent; {} is not shown", trophy->name);
                continue;
            }
            component->Init(trophy);
            uiTrophies.emplace_back(component);
        }
    }
    for (UITrophyComponent* row : Rows()) row->RefreshUI();
    co_await WaitEndOfFrame();
    if (popup) popup->Show();
}

}  // namespace moo
