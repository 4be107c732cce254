/*
 * Writes the current level into a caption on each activation, on a language change and once more a
 * frame after Start.
 */
#include "ui/UIShowLevel.h"

#include "core/GameAccess.h"
#include "economy/PlayerProgressionManager.h"
#include "platform/locale/Localization.h"
#include "platform/ui/UIText.h"

namespace moo {

void UIShowLevel::Refresh() {
    const PlayerProgressionManager* progression = Game::Progression();
    // When either is missing the caption keeps its old text; a later Refresh can still fill it in.
    if (levelField == nullptr || progression == nullptr) return;
    levelField->text = Localize(wordID, progression->CurrentLevel());
}

void UIShowLevel::OnEnable() {
    Localization::OnLanguageChanged.Add(this, &UIShowLevel::OnLanguageChanged);
    Refresh();
}

void UIShowLevel::OnDisable() { Localization::OnLanguageChanged.Remove(this, &UIShowLevel::OnLanguageChanged); }

// A level loaded just after the first activation shows one frame later.
void UIShowLevel::Start() { StartCoroutine(CoRefreshNextFrame()); }

Routine UIShowLevel::CoRefreshNextFrame() {
    // Waiting a frame lets other components finish their start-up work before the level is read
    // again.
    co_await WaitFrames{1};
    Refresh();
}

}  // namespace moo
