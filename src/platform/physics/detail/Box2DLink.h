#pragma once
// Conversions between our values and Box2D's, and the links from Box2D objects back to ours.

#include "platform/core/Layers.h"
#include "platform/core/Math.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cstdint>

namespace moo {

class Collider2D;
class SpringJoint2D;

namespace detail {

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

inline Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}
inline SpringJoint2D* JointOf(b2Joint* joint) { return reinterpret_cast<SpringJoint2D*>(joint->GetUserData().pointer); }
template <class T>
std::uintptr_t LinkTo(T* object) {
    return reinterpret_cast<std::uintptr_t>(object);
}

/// The collision-matrix bit of a layer; a layer outside 0..31 has none and meets nothing.
inline unsigned LayerBit(int layer) { return layer >= 0 && layer < Layers::Count ? 1u << layer : 0u; }

/// The z rotation of a transform in radians, as Box2D wants it.
inline float AngleOf(Quaternion rotation) { return rotation.ZAngle() * Mathf::Deg2Rad; }

}  // namespace detail
}  // namespace moo
