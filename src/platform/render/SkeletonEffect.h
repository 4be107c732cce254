#pragma once
// An animated, tintable effect standing in for a skeletal animation: either a sequence of
// picture frames, or one picture whose scale, turn and alpha follow curves over the state's
// normalised time. Plays on awake; once a non-looping state has run its length it hides.

#include "platform/core/Curve.h"
#include "platform/render/Renderer.h"

#include <string>
#include <vector>

namespace moo {

class SkeletonEffect : public Renderer {
public:
    /// Picture frames shown in turn over the state's length; when empty, `art` is animated.
    std::vector<std::string> frames;
    std::string art;
    Vector2 size{1.f, 1.f};
    Vector2 pivot{0.5f, 0.5f};
    /// Seconds of one run of the animation.
    float stateLength = 1.f;
    bool loop = false;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    /// Over normalised time; empty curves leave scale 1, turn 0 and alpha 1.
    Curve scaleOverTime;
    Curve rotationOverTime;
    Curve alphaOverTime;

    /// The skeleton's tint.
    void SetColor(Color c) { color = c; }
    Color GetColor() const { return color; }
    float StateLength() const { return stateLength; }
    void Play();
    bool IsPlaying() const { return playing; }
    float NormalizedTime() const;

    Bounds2D Bounds() const override;
    void Draw(RenderContext& context) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    /// Where the animation stands: the picture, its scale, turn and alpha.
    struct Pose {
        const std::string* picture;
        float scale;
        float turn;
        float alpha;
    };
    Pose CurrentPose() const;

    Color color = Color::White();
    float elapsed = 0.f;
    bool playing = false;
};

}  // namespace moo
