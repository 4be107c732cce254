#pragma once
// Position, rotation and scale of a scene object, local to its parent.

#include "platform/core/Math.h"

#include <cstdint>

namespace moo {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& object) : owner(&object) {}

    Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 p);
    Quaternion LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quaternion q);
    Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 s);

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    /// World scale, ignoring the skew a rotated parent would add.
    Vector3 LossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }

    void Translate(Vector3 worldDelta) { SetPosition(Position() + worldDelta); }
    /// Turns about an axis of the object's own frame.
    void Rotate(Vector3 axis, float degrees) { SetLocalRotation(localRotation * Quaternion::AngleAxis(degrees, axis)); }

    /// Grows on every change of this transform (not its parents'); physics uses it to see teleports.
    std::uint64_t Version() const { return version; }

private:
    const Transform* ParentTransform() const;

    SceneObject* owner;
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::One();
    std::uint64_t version = 0;
};

}  // namespace moo
