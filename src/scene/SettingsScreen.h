#pragma once
// The settings screen over the menu: the music and sound switches, the seven language buttons
// (every shown text changes at once), the terms and privacy links (addresses from the shop tuning) and
// the opener of the comfort page.

namespace moo {

class Scene;
class SceneObject;
struct ShopTuning;
class UIPanel;

class SettingsScreen {
public:
    /// The screen, hidden; it closes itself when the menu goes away.
    static UIPanel& Build(Scene& scene, SceneObject& canvas, const ShopTuning& tuning);
};

}  // namespace moo
