#pragma once
// The music and sound switches: two round toggles shown on the settings screen. They live from the
// start (hidden until the screen opens), so a channel switched off in an earlier session is silent
// from the first frame.

namespace moo {

class CanvasGroup;
class Scene;

class AudioSwitches {
public:
    /// The switches' group, hidden; the settings screen shows it while it is open.
    static CanvasGroup& Build(Scene& scene);
    static void SetShown(CanvasGroup& switches, bool shown);

    /// The row the switches sit in, from the canvas's centre: the settings screen puts its own round
    /// controls in the same row, one step further out.
    static constexpr float Spacing = 236.f;
    static constexpr float Height = 380.f;
    static constexpr float Size = 150.f;
};

}  // namespace moo
