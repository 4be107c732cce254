#pragma once
// The comfort page, opened from the settings screen: a switch for each comfort choice (reduced
// motion, colour-blind safe orbs, larger text, a slower game, the left-handed layout, the battery
// saver in menus and in play) and the music and effects levels, in dB, under today's switches.

namespace moo {

class SceneObject;
class UIButton;
class UIPanel;

class ComfortScreen {
public:
    /// The page, hidden; the opener's click opens it, each control showing the stored choice.
    static UIPanel& Build(SceneObject& canvas, UIButton& opener);
};

}  // namespace moo
