#pragma once
// One background: the play-field picture, the light and filler colours, the clouds shown, the
// colour of the play screen's interface and the saucer's look on it.

#include "orbs/UFOAestheticData.h"
#include "platform/core/Math.h"

#include <string>
#include <vector>

namespace moo {

struct BackgroundData {
    /// The asset's name, reported when the player changes to it.
    std::string name;
    /// Art folder under content/art with "sky" and "ground".
    std::string backgroundSprite;
    /// The skin button's picture.
    std::string UISprite;
    Color lightColor = Color::White();
    Color upperFillerColor = Color::White();
    Color lowerFillerColor = Color::White();
    UFOAestheticData ufoData;
    std::vector<int> cloudIndexes;
    Color colorUI = Color::White();

    const std::string& Sprite() const { return UISprite; }
};

}  // namespace moo
