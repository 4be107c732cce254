#pragma once
// An object that plays one clip of procedural tracks, without states or parameters.

#include "platform/core/Component.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/PoseDriver.h"

#include <string>
#include <vector>

namespace moo {

struct AnimationClip {
    std::string name;
    /// Seconds for normalised time 0 to 1.
    float length = 1.f;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
};

class SimpleAnimation : public Component {
public:
    /// The default clip.
    AnimationClip clip;
    /// Plays the clip as soon as the object is switched on.
    bool playAutomatically = false;
    bool useUnscaledTime = false;

    /// Plays the default clip from its start.
    void Play();
    /// Stops and puts the targets back to their rest pose.
    void Stop();
    bool IsPlaying() const { return playing; }
    float Length() const { return clip.length; }
    float NormalizedTime() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    PoseDriver pose;
    float elapsed = 0.f;
    bool playing = false;
};

}  // namespace moo
