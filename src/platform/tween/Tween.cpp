/*
 * Turns each request for a tween into a core taken from a TweenManager, filled with a duration, a
 * target and two closures, and hands back a light handle to it. The startup closure captures the
 * start state when the tween begins; the apply closure then turns loop number, progress and ease
 * into a value and writes it. Both share that state through a shared_ptr, and apply counts on
 * startup having run first wherever there is one. A request that lacks its object, setter or scene
 * gets an empty handle and acquires no core.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/detail/CatmullRomPath.h"
#include "platform/tween/detail/OffsetTrack.h"
#include "platform/tween/detail/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace moo {

namespace detail {

/// The one way from the public factory to the private parts of managers and handles.
struct TweenFactory {
    // The core arrives with the current default ease and clock already copied in and is queued in
    // the manager, so callers need to set only duration, target and closures before the next
    // Update.
    static std::shared_ptr<TweenCore> Acquire(TweenManager& manager, bool isSequence) {
        return manager.Acquire(isSequence);
    }
    static Tweener Wrap(const std::shared_ptr<TweenCore>& core) { return Tweener(core); }
    static Sequence WrapSequence(const std::shared_ptr<TweenCore>& core) { return Sequence(core); }
};

}  // namespace detail

namespace {

using detail::TweenFactory;

// One set for all scenes. Ease and clock are copied into a core when it is acquired, while reduced
// motion is looked up when a punch or shake starts.
struct Defaults {
    EEase ease = EEase::OutQuad;
    bool realTime = true;
    bool reducedMotion = false;
};

Defaults& TheDefaults() {
    static Defaults defaults;
    return defaults;
}

// Exact at both ends (a * 0 + b is b), so a finished tween lands on its end value.
float Blend(float a, float b, float t) { return a * (1.f - t) + b * t; }
// A t outside 0..1 carries on along the same line, which overshooting eases and incremental loops
// rely on: from 10 to 20 at t = 1.5 gives -5 + 30 = 25.
Vector2 Blend(Vector2 a, Vector2 b, float t) { return {Blend(a.x, b.x, t), Blend(a.y, b.y, t)}; }
Vector3 Blend(Vector3 a, Vector3 b, float t) { return {Blend(a.x, b.x, t), Blend(a.y, b.y, t), Blend(a.z, b.z, t)}; }
Color Blend(Color a, Color b, float t) {
    return {Blend(a.r, b.r, t), Blend(a.g, b.g, t), Blend(a.b, b.b, t), Blend(a.a, b.a, t)};
}

/// The signed short way from one angle to another, in (-180, 180].
float DeltaAngle(float from, float to) {
    // fmod keeps the sign of the difference and stays within (-360, 360), so one correction is
    // enough. From 350 to 10 the difference -340 becomes 20; exactly -180 becomes 180, so a half
    // turn goes the positive way.
    float d = std::fmod(to - from, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    return d;
}

/// The current scene's manager, for tweens without a scene object.
TweenManager* CurrentManager(const char* what) {
    Scene* scene = Scene::Current();
    if (scene == nullptr) {
        Log::Error("Tween: {} made with no current scene; it does nothing", what);
        return nullptr;
    }
    return &scene->Facility<TweenManager>();
}

// True tells the caller to return an empty handle, which must happen before it touches
// object->transform.
bool Missing(const SceneObject* object, const char* what) {
    if (object != nullptr) return false;
    Log::Warning("Tween: {} of no object; it does nothing", what);
    return true;
}

// The object's own scene counts here, not the current one, so its tweens advance with the scene it
// belongs to.
TweenManager* ManagerOf(const SceneObject& object) { return &object.GetScene().Facility<TweenManager>(); }

// Start and end of a value tween, shared by its startup and apply closures. With a reader the
// start is only a placeholder until startup replaces it.
template <class T>
struct Span {
    T from{};
    T to{};
};

/// A tween between two values; `read`, when given, takes the start value as the tween starts,
/// and `aim`, when given, then works out the end from it.
template <class T>
Tweener ValueTween(TweenManager* manager, TweenTarget target, float duration, std::function<T()> read,
                   std::function<void(T)> write, T from, T to, std::function<T(T)> aim = {}) {
    // Checked before Acquire, since an acquired core is already queued in the manager and would
    // run without an apply closure.
    if (manager == nullptr || !write) return {};
    auto core = TweenFactory::Acquire(*manager, false);
    // A negative duration counts as zero.
    core->duration = std::max(0.f, duration);
    core->target = std::move(target);
    auto span = std::make_shared<Span<T>>(Span<T>{from, to});
    // Without a reader no startup is set and the given ends stand; `aim` is then ignored too.
    if (read)
        core->startup = [span, read = std::move(read), aim = std::move(aim)] {
            // The order matters: `aim` needs the value just read.
            span->from = read();
            if (aim) span->to = aim(span->from);
        };
    // Incremental loops go on past `to` by whole spans.
    core->apply = [span, write = std::move(write)](int loop, float t, EEase ease) {
        // From 2 to 5, loop 2 at eased progress 0.5 blends with t = 2.5: 2 * -1.5 + 5 * 2.5 = 9.5,
        // which is two and a half spans of 3 past the start.
        write(Blend(span->from, span->to, static_cast<float>(loop) + Ease::Evaluate(ease, t)));
    };
    return TweenFactory::Wrap(core);
}

// The object is also the tween's target, and the manager checks that targets are alive before
// rendering; the accessors depend on this, as they hold a plain reference to its transform.
Tweener TransformTween(SceneObject& object, float duration, std::function<Vector3()> read,
                       std::function<void(Vector3)> write, Vector3 to) {
    return ValueTween<Vector3>(ManagerOf(object), &object, duration, std::move(read), std::move(write), {}, to);
}

Tweener AxisMove(SceneObject* object, int axis, float to, float duration) {
    if (Missing(object, "MoveX/Y/Z")) return {};
    Transform& t = object->transform;
    // Returns a reference into the caller's vector, so the same helper serves reading and writing.
    // An axis other than 0 or 1 means z.
    auto component = [axis](Vector3& v) -> float& { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); };
    return ValueTween<float>(
        ManagerOf(*object), object, duration,
        [&t, component] {
            Vector3 p = t.Position();
            return component(p);
        },
        [&t, component](float value) {
            // The position is read afresh on each write and just one component replaced, so MoveX
            // and MoveY can run on one object together without undoing each other.
            Vector3 p = t.Position();
            component(p) = value;
            t.SetPosition(p);
        },
        0.f, to);
}

/// Euler angles turned the short way on each axis; incremental loops keep turning.
Tweener RotationTween(SceneObject* object, Vector3 euler, float duration, bool local) {
    if (Missing(object, "Rotate")) return {};
    Transform& t = object->transform;
    return ValueTween<Vector3>(
        ManagerOf(*object), object, duration, [&t, local] { return local ? t.LocalEulerAngles() : t.EulerAngles(); },
        [&t, local](Vector3 angles) {
            if (local)
                t.SetLocalEulerAngles(angles);
            else
                t.SetRotation(Quaternion::Euler(angles));
        },
        {}, euler,
        [euler](Vector3 from) {
            // The end is the start plus the short turn, not the requested angle itself: from 350
            // to 10 it becomes 370, so the blend turns 20 degrees forward instead of 340 back, and
            // each incremental loop adds another 20.
            return from +
                   Vector3(DeltaAngle(from.x, euler.x), DeltaAngle(from.y, euler.y), DeltaAngle(from.z, euler.z));
        });
}

/// Start value plus a punch or shake track built when the tween starts.
Tweener OffsetTween(SceneObject& object, float duration, std::function<Vector3()> read,
                    std::function<void(Vector3)> write, std::function<detail::OffsetTrack()> build) {
    // Built by hand instead of through ValueTween because there is no end value to blend towards,
    // only an offset around the start.
    auto core = TweenFactory::Acquire(*ManagerOf(object), false);
    core->duration = std::max(0.f, duration);
    core->target = &object;
    struct State {
        Vector3 start;
        detail::OffsetTrack track;
    };
    auto state = std::make_shared<State>();
    core->startup = [state, read = std::move(read), build = std::move(build)] {
        state->start = read();
        // Building the track here rather than at creation means that reduced motion is judged as
        // the tween starts, after any delay.
        state->track = build();
    };
    core->apply = [state, write = std::move(write)](int, float u, EEase ease) {
        // The ease goes into the track instead of shaping u first. The loop number is unused, so
        // incremental loops swing around the same start and do not drift.
        write(state->start + state->track.Evaluate(u, ease));
    };
    return TweenFactory::Wrap(core);
}

/// A named property of a material, read and written through the given pair of accessors.
template <class T>
Tweener MaterialTween(TweenTarget target, Material* material, std::string_view property, T to, float duration,
                      T (Material::*get)(int) const, void (Material::*set)(int, T)) {
    if (material == nullptr) {
        Log::Warning("Tween: material property '{}' of no material; it does nothing", property);
        return {};
    }
    // Looked up once, so the accessors work with the id on each frame and the name need not
    // outlive this call.
    const int id = Material::PropertyToID(property);
    // The closures hold the bare material pointer, so the target has to end the tween before the
    // material goes away.
    return ValueTween<T>(
        CurrentManager("a material tween"), std::move(target), duration,
        [material, id, get] { return (material->*get)(id); }, [material, id, set](T v) { (material->*set)(id, v); },
        T{}, to);
}

}  // namespace

Tweener Tween::Scale(SceneObject* object, Vector3 to, float duration) {
    if (Missing(object, "Scale")) return {};
    Transform& t = object->transform;
    return TransformTween(
        *object, duration, [&t] { return t.LocalScale(); }, [&t](Vector3 v) { t.SetLocalScale(v); }, to);
}

// Writes all three world components, so when a MoveX runs on the same object, whichever is applied
// last in a frame decides x.
Tweener Tween::Move(SceneObject* object, Vector3 to, float duration) {
    if (Missing(object, "Move")) return {};
    Transform& t = object->transform;
    return TransformTween(
        *object, duration, [&t] { return t.Position(); }, [&t](Vector3 v) { t.SetPosition(v); }, to);
}

Tweener Tween::MoveX(SceneObject* object, float to, float duration) { return AxisMove(object, 0, to, duration); }
Tweener Tween::MoveY(SceneObject* object, float to, float duration) { return AxisMove(object, 1, to, duration); }
Tweener Tween::MoveZ(SceneObject* object, float to, float duration) { return AxisMove(object, 2, to, duration); }

Tweener Tween::LocalMove(SceneObject* object, Vector3 to, float duration) {
    if (Missing(object, "LocalMove")) return {};
    Transform& t = object->transform;
    return TransformTween(
        *object, duration, [&t] { return t.LocalPosition(); }, [&t](Vector3 v) { t.SetLocalPosition(v); }, to);
}

Tweener Tween::Rotate(SceneObject* object, Vector3 euler, float duration) {
    return RotationTween(object, euler, duration, false);
}

Tweener Tween::LocalRotate(SceneObject* object, Vector3 euler, float duration) {
    return RotationTween(object, euler, duration, true);
}

// The amplitude is worked out inside the builder, so a change of reduced motion between creation
// and start still counts.
Tweener Tween::PunchScale(SceneObject* object, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (Missing(object, "PunchScale")) return {};
    Transform& t = object->transform;
    return OffsetTween(
        *object, duration, [&t] { return t.LocalScale(); }, [&t](Vector3 v) { t.SetLocalScale(v); },
        [=] { return detail::OffsetTrack::Punch(punch * PunchAmplitude(punch), duration, vibrato, elasticity); });
}

Tweener Tween::PunchPosition(SceneObject* object, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (Missing(object, "PunchPosition")) return {};
    Transform& t = object->transform;
    return OffsetTween(
        *object, duration, [&t] { return t.Position(); }, [&t](Vector3 v) { t.SetPosition(v); },
        [=] { return detail::OffsetTrack::Punch(punch * PunchAmplitude(punch), duration, vibrato, elasticity); });
}

// Only the strength is scaled for reduced motion; the track is built with the same shake count,
// randomness and fade either way.
Tweener Tween::ShakePosition(SceneObject* object, float duration, float strength, int vibrato, float randomness,
                             bool fadeOut) {
    if (Missing(object, "ShakePosition")) return {};
    Transform& t = object->transform;
    return OffsetTween(
        *object, duration, [&t] { return t.Position(); }, [&t](Vector3 v) { t.SetPosition(v); },
        [=] {
            return detail::OffsetTrack::Shake(strength * MotionAmplitude(), duration, vibrato, randomness, fadeOut);
        });
}

Tweener Tween::ShakeCamera(Camera* camera, float duration, float strength, int vibrato, float randomness,
                           bool fadeOut) {
    // A null camera is passed on as a null object, so ShakePosition gives the warning and the
    // empty handle.
    return ShakePosition(camera != nullptr ? &camera->Object() : nullptr, duration, strength, vibrato, randomness,
                         fadeOut);
}

Tweener Tween::Path(SceneObject* object, std::vector<Vector3> points, float duration, int resolution) {
    if (Missing(object, "Path")) return {};
    TweenManager* manager = ManagerOf(*object);
    // Only a warning: the tween is still made and lasts its full duration, with the current
    // position as its sole waypoint.
    if (points.empty()) Log::Warning("Tween: a path without points on '{}' stays where it is", object->Name());
    Transform& t = object->transform;
    auto core = TweenFactory::Acquire(*manager, false);
    core->duration = std::max(0.f, duration);
    core->target = object;
    // The outer pointer exists now so that both closures can share it; the path inside can be
    // built only once the start position is known.
    auto path = std::make_shared<std::unique_ptr<detail::CatmullRomPath>>();
    core->startup = [path, &t, points = std::move(points), resolution] {
        // The position at the start becomes the first waypoint, so three points give three
        // segments.
        std::vector<Vector3> waypoints{t.Position()};
        waypoints.insert(waypoints.end(), points.begin(), points.end());
        *path = std::make_unique<detail::CatmullRomPath>(std::move(waypoints), resolution);
    };
    // The ease shapes the progress along the curve, so the even speed of the path holds for Linear
    // only. Incremental loops run the same curve again, as the loop number is unused.
    core->apply = [path, &t](int, float u, EEase ease) { t.SetPosition((*path)->Evaluate(Ease::Evaluate(ease, u))); };
    return TweenFactory::Wrap(core);
}

// T is deduced from `to` alone; type_identity_t keeps the function parameters out of deduction, so
// that lambdas can be passed for them.
template <TweenValue T>
Tweener Tween::To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
                  T to, float duration, TweenTarget owner) {
    // With no getter the tween starts from T{}, so a float tween to 5 runs from 0.
    if (!getter) return To<T>(std::move(setter), T{}, to, duration, std::move(owner));
    return ValueTween<T>(CurrentManager("Tween::To"), std::move(owner), duration, std::move(getter), std::move(setter),
                         T{}, to);
}

template <TweenValue T>
Tweener Tween::To(std::type_identity_t<std::function<void(T)>> setter, T from, std::type_identity_t<T> to,
                  float duration, TweenTarget owner) {
    // The empty reader leaves `from` as given, fixed at creation instead of read at the start.
    return ValueTween<T>(CurrentManager("Tween::To"), std::move(owner), duration, {}, std::move(setter), from, to);
}

// The template bodies are in a .cpp file, so each type the TweenValue concept admits needs an
// instantiation here; a type added to the concept alone would compile in callers but fail to link.
#define MOO_TWEEN_VALUE(T)                                                                                         \
    template Tweener Tween::To<T>(std::type_identity_t<std::function<T()>>,                                        \
                                  std::type_identity_t<std::function<void(T)>>, T, float, TweenTarget);            \
    template Tweener Tween::To<T>(std::type_identity_t<std::function<void(T)>>, T, std::type_identity_t<T>, float, \
                                  TweenTarget);
MOO_TWEEN_VALUE(float)
MOO_TWEEN_VALUE(Vector2)
MOO_TWEEN_VALUE(Vector3)
MOO_TWEEN_VALUE(Color)
#undef MOO_TWEEN_VALUE

Tweener Tween::MaterialFloat(const std::shared_ptr<Material>& material, std::string_view property, float to,
                             float duration) {
    return MaterialTween<float>(material, material.get(), property, to, duration, &Material::GetFloat,
                                &Material::SetFloat);
}

Tweener Tween::MaterialFloat(Material* material, std::string_view property, float to, float duration,
                             TweenTarget owner) {
    // The owner, not the material, becomes the tween's target, so that is what Kill has to be
    // given.
    return MaterialTween<float>(std::move(owner), material, property, to, duration, &Material::GetFloat,
                                &Material::SetFloat);
}

Tweener Tween::MaterialColor(const std::shared_ptr<Material>& material, std::string_view property, Color to,
                             float duration) {
    return MaterialTween<Color>(material, material.get(), property, to, duration, &Material::GetColor,
                                &Material::SetColor);
}

Tweener Tween::MaterialColor(Material* material, std::string_view property, Color to, float duration,
                             TweenTarget owner) {
    return MaterialTween<Color>(std::move(owner), material, property, to, duration, &Material::GetColor,
                                &Material::SetColor);
}

Tweener Tween::CameraSize(Camera* camera, float to, float duration) {
    if (camera == nullptr) {
        Log::Warning("Tween: CameraSize of no camera; it does nothing");
        return {};
    }
    // The target is the camera itself, whereas ShakeCamera's tween has the camera's scene object
    // as target; this matters for what Kill is given.
    return ValueTween<float>(
        ManagerOf(camera->Object()), camera, duration, [camera] { return camera->orthographicSize; },
        [camera](float size) { camera->orthographicSize = size; }, 0.f, to);
}

Sequence Tween::NewSequence() {
    TweenManager* manager = CurrentManager("a sequence");
    if (manager == nullptr) return {};
    // The core starts without items or length; both come from what is added to the sequence
    // afterwards.
    return TweenFactory::WrapSequence(TweenFactory::Acquire(*manager, true));
}

// Reaches the current scene's manager only, and returns 0 when there is no scene or manager. The
// manager skips tweens held by a sequence, so these are neither killed by their own target nor
// counted.
int Tween::Kill(const void* target, bool complete) {
    Scene* scene = Scene::Current();
    if (scene == nullptr) return 0;
    TweenManager* manager = scene->FindFacility<TweenManager>();
    return manager != nullptr ? manager->Kill(target, complete) : 0;
}

// A punch or shake already started keeps the track it has; the new setting applies to those that
// start later.
void Tween::SetReducedMotion(bool reduced) { TheDefaults().reducedMotion = reduced; }
bool Tween::ReducedMotion() { return TheDefaults().reducedMotion; }
float Tween::MotionAmplitude() { return ReducedMotion() ? 0.f : 1.f; }

float Tween::PunchAmplitude(Vector3 punch) {
    // The largest component by size decides for the whole punch: (0, -0.3, 0.1) gives 0.3, which
    // is strong and is dropped entirely under reduced motion, while exactly 0.2 is kept.
    // PunchPosition uses the same limit on distances.
    const float largest = std::max({std::abs(punch.x), std::abs(punch.y), std::abs(punch.z)});
    return ReducedMotion() && largest > StrongPunch ? 0.f : 1.f;
}

// Tweens already made keep the ease they were acquired with.
void Tween::SetDefaultEase(EEase ease) { TheDefaults().ease = ease; }
// This clears reduced motion as well, so a caller that wants it kept must set it again afterwards.
void Tween::ResetDefaults() { TheDefaults() = Defaults{}; }
EEase Tween::DefaultEase() { return TheDefaults().ease; }
// Decides which of the two time steps given to TweenManager::Update moves tweens made from now on;
// on real time they keep running while scaled time stands still.
void Tween::SetDefaultRealTime(bool realTime) { TheDefaults().realTime = realTime; }
bool Tween::DefaultRealTime() { return TheDefaults().realTime; }

}  // namespace moo
