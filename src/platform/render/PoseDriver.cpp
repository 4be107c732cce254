/*
 * Animation tracks are turned into object transforms in two stages. Binding resolves each distinct
 * path to one entry holding the object's pose at that moment, and notes for each track which entry
 * it drives. Applying a list then builds a scratch pose per entry from the stored values and
 * writes it out, so nothing accumulates from frame to frame. The lists are held by pointer: they
 * must outlive the binding and keep their tracks in number and order.
 */
#include "platform/render/PoseDriver.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"

namespace moo {

void PoseDriver::Clear() {
    bindings.clear();
    lists.clear();
    targets.clear();
}

void PoseDriver::Bind(SceneObject& root, const std::vector<const std::vector<AnimationTrack>*>& trackLists) {
    Clear();
    lists = trackLists;
    for (const auto* list : lists) {
        auto& listTargets = targets.emplace_back();
        // One index per track, in track order, because Apply pairs tracks and targets by position.
        for (const AnimationTrack& track : *list) listTargets.push_back(BindingFor(root, track.target));
    }
}

int PoseDriver::BindingFor(SceneObject& root, const std::string& path) {
    // Tracks with the same path share one binding, so an x track and a y track on one object add
    // up in a single pose.
    for (std::size_t i = 0; i < bindings.size(); ++i)
        if (bindings[i].path == path) return static_cast<int>(i);
    SceneObject* target = path.empty() ? &root : root.Find(path);
    if (target == nullptr) {
        Log::Warning("Animation on '{}': no child '{}'", root.Name(), path);
        return -1;
    }
    Binding b;
    b.path = path;
    b.object = target;
    b.sprite = target->GetComponent<SpriteRenderer>();
    b.position = target->transform.LocalPosition();
    b.rotation = target->transform.LocalRotation();
    b.scale = target->transform.LocalScale();
    b.alpha = b.sprite ? b.sprite->color.a : 1.f;
    bindings.push_back(std::move(b));
    return static_cast<int>(bindings.size()) - 1;
}

void PoseDriver::Restore() {
    for (Binding& b : bindings) {
        SceneObject* o = b.object.Get();
        if (o == nullptr) continue;
        o->transform.SetLocalPosition(b.position);
        o->transform.SetLocalRotation(b.rotation);
        o->transform.SetLocalScale(b.scale);
        if (SpriteRenderer* s = b.sprite.Get()) s->color.a = b.alpha;
    }
}

void PoseDriver::Apply(std::size_t listIndex, float t) {
    if (listIndex >= lists.size()) return;
    poses.clear();
    // Poses run parallel to bindings, so a binding index is also a pose index. Bindings that this
    // list does not touch keep their bind values and are put back to rest below.
    for (const Binding& b : bindings) poses.push_back({b.position, 0.f, b.scale, b.alpha});
    const auto& tracks = *lists[listIndex];
    const auto& listTargets = targets[listIndex];
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const int target = listTargets[i];
        if (target < 0) continue;
        const AnimationTrack& track = tracks[i];
        Pose& p = poses[static_cast<std::size_t>(target)];
        const float v = track.Evaluate(t);
        switch (track.property) {
            // Positions are offsets and scales are factors on the bind pose: bound at x 2 with
            // scale 2, a value of 0.5 gives x 2.5 or scale 1.
            case EAnimatedProperty::PositionX:
                p.position.x += v;
                break;
            case EAnimatedProperty::PositionY:
                p.position.y += v;
                break;
            case EAnimatedProperty::RotationZ:
                p.turn += v;
                break;
            case EAnimatedProperty::ScaleX:
                p.scale.x *= v;
                break;
            case EAnimatedProperty::ScaleY:
                p.scale.y *= v;
                break;
            case EAnimatedProperty::Scale:
                p.scale.x *= v;
                p.scale.y *= v;
                break;
            case EAnimatedProperty::Alpha:
                p.alpha *= v;
                break;
        }
    }
    // Only changed values are written: a transform's version tells physics about teleports.
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const Binding& b = bindings[i];
        SceneObject* o = b.object.Get();
        if (o == nullptr) continue;
        const Pose& p = poses[i];
        if (o->transform.LocalPosition() != p.position) o->transform.SetLocalPosition(p.position);
        // With no turn the bound rotation is used as it is, so the comparison below sees no
        // rounding difference.
        const Quaternion rotation =
            p.turn == 0.f ? b.rotation : Quaternion::AngleAxis(p.turn, Vector3::Forward()) * b.rotation;
        if (!(o->transform.LocalRotation() == rotation)) o->transform.SetLocalRotation(rotation);
        if (o->transform.LocalScale() != p.scale) o->transform.SetLocalScale(p.scale);
        if (SpriteRenderer* s = b.sprite.Get()) s->color.a = p.alpha;
    }
}

}  // namespace moo
