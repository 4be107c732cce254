#pragma once
// Making tweens. Every tween belongs to the TweenManager of its target's scene (of the current
// scene when it has no scene object), lives for its target, and runs on real time unless told
// otherwise (SetUpdate(false) or Tween::SetDefaultRealTime(false)).

#include "platform/core/Math.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweener.h"

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

namespace moo {

class SceneObject;
class Material;
class Camera;

template <class T>
concept TweenValue =
    std::is_same_v<T, float> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Color>;

class Tween {
public:
    // Transform tweens; the start value is read when the tween starts (after its delay).
    static Tweener Scale(SceneObject* object, Vector3 to, float duration);
    static Tweener Move(SceneObject* object, Vector3 to, float duration);
    static Tweener MoveX(SceneObject* object, float to, float duration);
    static Tweener MoveY(SceneObject* object, float to, float duration);
    static Tweener MoveZ(SceneObject* object, float to, float duration);
    static Tweener LocalMove(SceneObject* object, Vector3 to, float duration);
    /// World rotation to these Euler angles (degrees), each axis the short way round.
    static Tweener Rotate(SceneObject* object, Vector3 euler, float duration);
    static Tweener LocalRotate(SceneObject* object, Vector3 euler, float duration);

    /// Swings the local scale out by `punch` and back, ending exactly at the start scale.
    /// vibrato: swings per second; elasticity 0..1: how far each swing passes back beyond the start.
    static Tweener PunchScale(SceneObject* object, Vector3 punch, float duration, int vibrato = 10,
                              float elasticity = 1.f);
    static Tweener PunchPosition(SceneObject* object, Vector3 punch, float duration, int vibrato = 10,
                                 float elasticity = 1.f);
    /// Shakes the world position in the view plane (x, y), ending exactly where it started.
    /// vibrato: shakes per second; randomness 0..180: largest change of direction between shakes
    /// beyond a plain reversal (0 shakes along one line); fadeOut: the shakes shrink to nothing.
    static Tweener ShakePosition(SceneObject* object, float duration, float strength = 1.f, int vibrato = 10,
                                 float randomness = 90.f, bool fadeOut = true);
    static Tweener ShakeCamera(Camera* camera, float duration, float strength = 3.f, int vibrato = 10,
                               float randomness = 90.f, bool fadeOut = true);

    /// Moves through the points (world) along a Catmull-Rom curve that starts at the current
    /// position, at even speed; `resolution` samples per segment measure the curve's length.
    static Tweener Path(SceneObject* object, std::vector<Vector3> points, float duration, int resolution = 10);

    /// A value read by `getter` when the tween starts, tweened to `to` through `setter`.
    template <TweenValue T>
    static Tweener To(std::type_identity_t<std::function<T()>> getter,
                      std::type_identity_t<std::function<void(T)>> setter, T to, float duration,
                      TweenTarget owner = {});
    /// A value tweened from `from` to `to` through `setter`.
    template <TweenValue T>
    static Tweener To(std::type_identity_t<std::function<void(T)>> setter, T from, std::type_identity_t<T> to,
                      float duration, TweenTarget owner = {});

    /// A named material property. The shared form lives as long as the material; a plain pointer
    /// needs an owner that outlives the material's use (its renderer).
    static Tweener MaterialFloat(const std::shared_ptr<Material>& material, std::string_view property, float to,
                                 float duration);
    static Tweener MaterialFloat(Material* material, std::string_view property, float to, float duration,
                                 TweenTarget owner);
    static Tweener MaterialColor(const std::shared_ptr<Material>& material, std::string_view property, Color to,
                                 float duration);
    static Tweener MaterialColor(Material* material, std::string_view property, Color to, float duration,
                                 TweenTarget owner);

    /// The orthographic size of a camera.
    static Tweener CameraSize(Camera* camera, float to, float duration);

    /// An empty sequence in the current scene.
    static Sequence NewSequence();

    /// Kills the current scene's tweens of a target (a scene object, component or material).
    static int Kill(const void* target, bool complete = false);

    static void SetDefaultEase(EEase ease);
    static EEase DefaultEase();
    /// A punch of more than this (a fifth of the scale) is a strong one.
    static constexpr float StrongPunch = 0.2f;
    /// Reduced motion: shakes and strong punches still run their course (and draw their random
    /// numbers) at no amplitude, so that switching it off brings back exactly the same shakes.
    static void SetReducedMotion(bool reduced);
    static bool ReducedMotion();
    /// What shakes, and screen flashes drawn elsewhere, are multiplied by: 0 with reduced motion, else 1.
    static float MotionAmplitude();
    /// What this punch is multiplied by: 0 for a strong punch with reduced motion, else 1.
    static float PunchAmplitude(Vector3 punch);

    static void SetDefaultRealTime(bool realTime);
    static bool DefaultRealTime();
    /// The defaults as at start-up (OutQuad, real time, full motion).
    static void ResetDefaults();
};

}  // namespace moo
