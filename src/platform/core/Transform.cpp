/*
 * Computes world poses on demand by walking up the parent chain. Nothing is cached, so a moved
 * parent shows in its children's next query, at the cost of one step per ancestor. World setters
 * convert to local values and go through the local setters, which raise the version.
 */
#include "platform/core/Transform.h"

#include "platform/core/SceneObject.h"

namespace moo {
namespace {

// A zero scale flattens its axis and has no inverse; returning 0 avoids a division by zero, and
// the lost coordinate comes back as 0.
float SafeInverse(float v) { return v == 0.f ? 0.f : 1.f / v; }

}  // namespace

const Transform* Transform::ParentTransform() const {
    const SceneObject* parent = owner->Parent();
    return parent ? &parent->transform : nullptr;
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition = p;
    ++version;
}

void Transform::SetLocalRotation(Quaternion q) {
    localRotation = q;
    ++version;
}

void Transform::SetLocalScale(Vector3 s) {
    localScale = s;
    ++version;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotate, then shift: with scale 2, no rotation and position (5, 0, 0), local (1,
    // 0, 0) becomes (7, 0, 0) in the parent's space. InverseTransformPoint undoes the steps in
    // reverse order.
    const Vector3 inParent = localPosition + localRotation * Vector3::Scale(localScale, local);
    const Transform* parent = ParentTransform();
    return parent ? parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* parent = ParentTransform();
    const Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    const Vector3 unrotated = localRotation.Inverse() * (inParent - localPosition);
    return {unrotated.x * SafeInverse(localScale.x), unrotated.y * SafeInverse(localScale.y),
            unrotated.z * SafeInverse(localScale.z)};
}

Vector3 Transform::Position() const {
    const Transform* parent = ParentTransform();
    // The object's own rotation and scale do not move its origin, so only the parent maps the
    // point.
    return parent ? parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* parent = ParentTransform();
    SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

Quaternion Transform::Rotation() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion world) {
    const Transform* parent = ParentTransform();
    // Solves parent * local = world; the inverse stands on the left because quaternion products do
    // not commute.
    SetLocalRotation(parent ? parent->Rotation().Inverse() * world : world);
}

Vector3 Transform::LossyScale() const {
    const Transform* parent = ParentTransform();
    return parent ? Vector3::Scale(parent->LossyScale(), localScale) : localScale;
}

}  // namespace moo
