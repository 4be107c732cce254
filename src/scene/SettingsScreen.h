#pragma once
// The settings screen over the menu: the music and sound switches, the seven language buttons
// (every shown text changes at once) and the terms and privacy links.

namespace moo {

class Scene;
class SceneObject;
class UIPanel;

class SettingsScreen {
public:
    /// The screen, hidden; it closes itself when the menu goes away.
    static UIPanel& Build(Scene& scene, SceneObject& canvas);
};

}  // namespace moo
