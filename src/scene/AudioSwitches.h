#pragma once
// The music and sound switches: two round toggles in the lower left corner of the menu and the pause
// screen. They live from the start (hidden outside those screens), so a channel switched off in an
// earlier session is silent from the first frame.

namespace moo {

class Scene;

class AudioSwitches {
public:
    static void Build(Scene& scene);
};

}  // namespace moo
