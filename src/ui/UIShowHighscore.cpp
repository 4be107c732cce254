/*
 * Shows the high score and, when the result's flag is set, a line for a new best. Enabling fetches
 * words and result first and then draws them; a language change fetches only the words.
 */
#include "ui/UIShowHighscore.h"

#include "core/GameAccess.h"
#include "economy/PlayerProgressionManager.h"
#include "platform/core/SceneObject.h"
#include "platform/locale/Localization.h"
#include "platform/locale/TextFormat.h"
#include "platform/ui/UIText.h"

namespace moo {

void UIShowHighscore::OnEnable() {
    Localization::OnLanguageChanged.Add(this, &UIShowHighscore::OnLanguageChanged);
    GetResult();
    Refresh();
}

// Pairs with the Add in OnEnable, so repeated activations do not pile up handlers.
void UIShowHighscore::OnDisable() { Localization::OnLanguageChanged.Remove(this, &UIShowHighscore::OnLanguageChanged); }

void UIShowHighscore::GetResult() {
    levelString = Localize(highscoreID);
    newHSString = Localize(newHighscoreID);
    // Without a progression manager the previous result stays, at first level 0 with the flag off.
    if (PlayerProgressionManager* progression = Game::Progression()) result = progression->CurrentHighScore();
}

void UIShowHighscore::Refresh() {
    // The words are unset until GetResult or a language change has run, so an earlier call draws
    // nothing.
    if (!levelString) return;
    if (highscoreText) highscoreText->text = TextFormat::Format(*levelString, result.first);
    if (newHSText) {
        newHSText->text = newHSString;
        newHSText->Object().SetActive(result.second);
    }
}

// Only the words change: the flag of the last result stays as it was.
void UIShowHighscore::OnLanguageChanged() {
    levelString = Localize(highscoreID);
    newHSString = Localize(newHighscoreID);
    Refresh();
}

}  // namespace moo
