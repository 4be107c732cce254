/*
 * Connects events of the game manager, skins, unlocks and chest to the analytics functions, so
 * that those classes need not call the analytics themselves.
 */
#include "scene/ServicesBuilder.h"

#include "bonuses/ChestBehaviour.h"
#include "core/GameManager.h"
#include "economy/SkinManager.h"
#include "economy/UnlockSystem.h"
#include "platform/core/Scene.h"
#include "services/Analytics.h"

namespace moo {

void ServicesBuilder::Build(Scene& scene, GameManager& manager, SkinManager& skins, UnlockSystem& unlocks) {
    GameManager* gm = &manager;
    manager.OnActivateAnalytics.AddPersistent([gm] { Analytics::ActivateAnalytics(*gm); });
    manager.OnInitGameServices.AddPersistent(&Analytics::OnShowLeaderboard);
    skins.OnBackgroundPicked.AddPersistent(&Analytics::ChangeBackground);
    unlocks.OnItemUnlocked.AddPersistent(&Analytics::UnlockItem);
    // The search includes inactive objects, so a chest still hidden is wired too; a scene without
    // one is skipped.
    if (ChestBehaviour* chest = scene.FindObjectOfType<ChestBehaviour>(true))
        chest->OnOpenChest.AddPersistent(&Analytics::OpenChest);
}

}  // namespace moo
