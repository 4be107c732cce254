#pragma once
// The idle earnings: the idle system that keeps the last-seen moment and reckons the time away, and
// its popup over every screen, with a plain claim and a claim doubled by a rewarded video.

namespace moo {

class Scene;
class SceneObject;
struct IdleTuning;

class IdleScreen {
public:
    static void Build(Scene& scene, SceneObject& canvas, const IdleTuning& tuning);
};

}  // namespace moo
