#pragma once
// The trophy panel, opened over the menu: a scrolling list with a row per trophy (its step
// picture, title, next goal and a bar toward it), and the notice of a step reached in play.

namespace moo {

class SceneObject;
class UITrophyPanel;

class TrophyScreen {
public:
    /// The panel over the menu, under its own holder on the canvas.
    static UITrophyPanel& Build(SceneObject& canvas);
    /// The notice of a reached step, on the canvas of the achievement popup.
    static void BuildAnnouncer(SceneObject& canvas, UITrophyPanel& panel);
};

}  // namespace moo
