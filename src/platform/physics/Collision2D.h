#pragma once
// What a solid contact tells each side when it begins.
//
// Sides: the receiver is the object whose components get the call. `collider`, `rigidbody` and
// `object` are the other side; `otherCollider` and `otherRigidbody` are the receiver's own.
// Normals point from the other collider toward the receiver (a ball landing on a floor gets
// (0, 1)); the other side of the same contact gets the opposite normal. On a face of a box a
// component that is zero up to rounding is exactly 0, so a side wall gives y == 0.
// Pointers are valid for the duration of the call only.

#include "platform/core/Math.h"

#include <array>
#include <span>

namespace moo {

class Collider2D;
class Rigidbody2D;
class SceneObject;

struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;
    /// Negative when the shapes overlap.
    float separation = 0.f;
};

struct Collision2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    SceneObject* object = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    /// The other body's velocity minus the receiver's, just before the contact was solved.
    Vector2 relativeVelocity;
    int contactCount = 0;
    std::array<ContactPoint2D, 2> contacts{};

    const ContactPoint2D& GetContact(int index) const { return contacts.at(static_cast<std::size_t>(index)); }
    std::span<const ContactPoint2D> Contacts() const {
        return {contacts.data(), static_cast<std::size_t>(contactCount)};
    }
};

}  // namespace moo
