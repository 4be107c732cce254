#pragma once
// The best endless level, with a "new best" line on the activation at which it was just raised.

#include "core/GameStateBehaviour.h"
#include "core/WordIDs.h"
#include "platform/core/Handle.h"

#include <optional>
#include <string>
#include <utility>

namespace moo {

class UIText;

class UIShowHighscore : public GameStateBehaviour {
public:
    Handle<UIText> highscoreText;
    Handle<UIText> newHSText;
    WordIDs highscoreID = WordIDs::HighscoreID;
    WordIDs newHighscoreID = WordIDs::NewHighscoreEndlessID;

    void GetResult();
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLanguageChanged();

    std::optional<std::string> levelString;
    std::string newHSString;
    std::pair<int, bool> result{0, false};
};

}  // namespace moo
