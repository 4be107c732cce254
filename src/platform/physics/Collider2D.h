#pragma once
// The base of 2D colliders. A collider moves with the nearest Rigidbody2D on its object or its
// parents; without one it is static. Its object's layer decides what it collides with, and
// changing the layer at run time takes effect at the next step. The object's scale scales the
// shape. A collider is in the simulation while it is switched on and its body exists.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsMaterial2D.h"

#include <cstdint>
#include <memory>

class b2Body;
class b2Fixture;

namespace moo {

class PhysicsWorld;
class Rigidbody2D;

class Collider2D : public Component {
public:
    /// A trigger zone reports entries and pushes nothing.
    bool IsTrigger() const { return isTrigger; }
    void SetIsTrigger(bool value);
    /// Centre of the shape in the object's own frame (scaled with it).
    Vector2 Offset() const { return offset; }
    void SetOffset(Vector2 value);
    /// Null means the default surface (no bounce, friction 0.4).
    const std::shared_ptr<PhysicsMaterial2D>& SharedMaterial() const { return material; }
    /// The values are read now and whenever the collider joins the world.
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> value);

    /// The body it moves with; null when static.
    Rigidbody2D* AttachedRigidbody() const;
    /// The point of the shape nearest to the position; the position itself when it is inside.
    Vector2 ClosestPoint(Vector2 position) const;

protected:
    enum class EShape { Circle, Box };
    /// The shape in the object's own unscaled frame: a circle's radius in extent.x, a box's size.
    struct ShapeDef {
        EShape kind = EShape::Circle;
        Vector2 extent;
    };
    virtual ShapeDef Shape() const = 0;
    /// Subclasses call it when a shape property changes.
    void RefreshShape();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    /// The shape placed in a frame: centre, half size (radius in x for circles) and angle in radians.
    struct Placement {
        Vector2 center;
        Vector2 half;
        float angle = 0.f;
        bool operator==(const Placement&) const = default;
    };
    /// Placed in the frame of a body's transform (no scale), or in world space for null.
    Placement PlaceIn(const Transform* frame) const;
    /// The transform whose pose this collider's body has.
    const Transform& BodyFrame() const;
    Rigidbody2D* FindRigidbody() const;
    void Attach();
    void Detach();
    /// Version or layer changed: follow the transform and the filter.
    void Sync();
    /// The layer or the matrix changed: pairs are judged again.
    void Refilter();

    bool isTrigger = false;
    Vector2 offset;
    std::shared_ptr<PhysicsMaterial2D> material;

    PhysicsWorld* world = nullptr;
    b2Fixture* fixture = nullptr;
    /// The body of a static collider, owned by it.
    b2Body* ownBody = nullptr;
    Rigidbody2D* attached = nullptr;
    Placement placed;
    std::uint64_t syncedVersion = 0;
    int filterLayer = 0;
    int registryIndex = -1;
};

}  // namespace moo
