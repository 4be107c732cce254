/*
 * Ties a collider component to a Box2D fixture. Enabling it registers it with the physics world
 * and attaches it either to the body of the nearest live Rigidbody2D or to a static body of its
 * own. The shape is computed as a Placement in that body's frame, and the last one written is kept
 * so that unchanged shapes cost nothing. Later transform and layer changes arrive through Sync,
 * while property setters act on the fixture directly. Fixtures must be added and removed outside
 * the physics step.
 */
#include "platform/physics/Collider2D.h"

#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/detail/Box2DLink.h"

#include <algorithm>
#include <cmath>

namespace moo {
namespace {

using detail::FromB2;
using detail::ToB2;

/// Both shapes a collider can be, so one can be filled without allocating.
struct ShapeStore {
    b2CircleShape circle;
    b2PolygonShape box;
};

/// Circles read the radius from half.x and ignore the angle.
void WriteShapeInPlace(b2Shape& shape, bool circle, Vector2 center, Vector2 half, float angle) {
    // The cast relies on the flag alone, so it must match the real type of the shape.
    if (circle) {
        auto& c = static_cast<b2CircleShape&>(shape);
        c.m_p = ToB2(center);
        c.m_radius = half.x;
    } else {
        static_cast<b2PolygonShape&>(shape).SetAsBox(half.x, half.y, ToB2(center), angle);
    }
}

// The result refers into store, which must outlive its use.
b2Shape& WriteShape(ShapeStore& store, bool circle, Vector2 center, Vector2 half, float angle) {
    b2Shape& shape = circle ? static_cast<b2Shape&>(store.circle) : static_cast<b2Shape&>(store.box);
    WriteShapeInPlace(shape, circle, center, half, angle);
    return shape;
}

PhysicsMaterial2D SurfaceOf(const std::shared_ptr<PhysicsMaterial2D>& material) {
    return material ? *material : PhysicsMaterial2D{};
}

void WarnOnBadLayer(const Collider2D& collider, int layer) {
    if (detail::LayerBit(layer) == 0)
        Log::Warning("Collider2D on {}: layer {} is not in 0..31, so it collides with nothing", collider.Name(), layer);
}

}  // namespace

void Collider2D::OnEnable() {
    // Attach and Detach both use world, so it is set before anything else.
    world = &GetScene().Facility<PhysicsWorld>();
    world->Register(*this);
    Attach();
}

void Collider2D::OnDisable() {
    Detach();
    world->Unregister(*this);
}

Rigidbody2D* Collider2D::FindRigidbody() const {
    // A rigidbody that is no longer alive is skipped, and the search goes on to the parents.
    for (const SceneObject* o = &Object(); o != nullptr; o = o->Parent())
        if (Rigidbody2D* rb = o->GetComponent<Rigidbody2D>(); rb != nullptr && rb->IsAlive()) return rb;
    return nullptr;
}

// Without a fixture nothing is cached, so the answer comes from a fresh search.
Rigidbody2D* Collider2D::AttachedRigidbody() const { return fixture ? attached : FindRigidbody(); }

const Transform& Collider2D::BodyFrame() const { return attached ? attached->GetTransform() : GetTransform(); }

// Sizes use the absolute scale: a 2 by 1 box scaled by (3, -2) gets half sizes 3 and 1. A circle
// of radius 0.5 scaled by (2, 3) gets radius 1.5, from the larger factor.
Collider2D::Placement Collider2D::PlaceIn(const Transform* frame) const {
    const Transform& own = GetTransform();
    const ShapeDef shape = Shape();
    const Vector3 scale = own.LossyScale();
    const float sx = std::fabs(scale.x);
    const float sy = std::fabs(scale.y);
    Placement p;
    if (shape.kind == EShape::Circle) {
        const float r = shape.extent.x * std::max(sx, sy);
        p.half = {r, r};
    } else {
        p.half = {shape.extent.x * 0.5f * sx, shape.extent.y * 0.5f * sy};
    }
    // Box2D needs some area; a zero scale is a normal moment of a grow-in tween.
    p.half = {std::max(p.half.x, b2_linearSlop), std::max(p.half.y, b2_linearSlop)};
    // The body already has this transform's position and rotation, so only scale is left to apply.
    // It keeps its sign here: offset (1, 0) under x scale -2 lands at (-2, 0).
    if (frame == &own) {
        p.center = {offset.x * scale.x, offset.y * scale.y};
        return p;
    }
    const Vector2 center = own.TransformPoint(offset).XY();
    const float angle = detail::AngleOf(own.Rotation());
    if (frame == nullptr) {
        p.center = center;
        p.angle = angle;
        return p;
    }
    const float frameAngle = detail::AngleOf(frame->Rotation());
    // Turns the world-space difference back by the frame's angle: a difference of (0, 2) in a
    // frame rotated by 90 degrees becomes (2, 0).
    p.center = FromB2(b2MulT(b2Rot(frameAngle), ToB2(center - frame->Position().XY())));
    p.angle = angle - frameAngle;
    return p;
}

void Collider2D::Attach() {
    // Starting from a detached state lets Attach be called again to rebuild the fixture.
    Detach();
    Rigidbody2D* rb = FindRigidbody();
    b2Body* body = nullptr;
    if (rb != nullptr) {
        // A body that is not made yet collects its colliders when it is.
        if (rb->body == nullptr) return;
        body = rb->body;
        attached = rb;
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(GetTransform().Position().XY());
        def.angle = detail::AngleOf(GetTransform().Rotation());
        ownBody = world->B2().CreateBody(&def);
        body = ownBody;
    }
    const ShapeDef shape = Shape();
    // Written as a negated comparison so that NaN is reported as well.
    if (!(shape.extent.x > 0.f) || (shape.kind == EShape::Box && !(shape.extent.y > 0.f)))
        Log::Warning("Collider2D on {}: size ({}, {}) is not positive; a tiny shape stands in", Name(), shape.extent.x,
                     shape.extent.y);
    // BodyFrame depends on attached, which therefore has to be set before this.
    placed = PlaceIn(&BodyFrame());
    // A local store is enough, because CreateFixture clones the shape.
    ShapeStore store;
    b2FixtureDef def;
    def.shape = &WriteShape(store, shape.kind == EShape::Circle, placed.center, placed.half, placed.angle);
    def.isSensor = isTrigger;
    def.density = 1.f;
    const PhysicsMaterial2D surface = SurfaceOf(material);
    def.friction = surface.friction;
    def.restitution = surface.bounciness;
    def.restitutionThreshold = Physics2D::BounceThreshold();
    def.userData.pointer = detail::LinkTo(this);
    filterLayer = Object().Layer();
    WarnOnBadLayer(*this, filterLayer);
    // Records the state the fixture was built from, so Sync acts only on later changes.
    syncedVersion = GetTransform().Version();
    MOO_ASSERT(!world->B2().IsLocked(), "'{}': a collider is added inside the physics step; add it after the step",
               Object().Name());
    fixture = body->CreateFixture(&def);
    // Adding a fixture with density makes Box2D recompute the body's mass, so the rigidbody's mass
    // is applied afterwards.
    if (attached) attached->ApplyMass();
}

void Collider2D::Detach() {
    MOO_ASSERT(fixture == nullptr || !world->B2().IsLocked(),
               "'{}': a collider is removed inside the physics step; remove it after the step", Object().Name());
    // Only a fixture on a rigidbody's body is destroyed singly; destroying ownBody below takes its
    // fixture along.
    if (fixture != nullptr && ownBody == nullptr) {
        fixture->GetBody()->DestroyFixture(fixture);
        if (attached != nullptr && attached->IsAlive()) attached->ApplyMass();
    }
    if (ownBody != nullptr) world->B2().DestroyBody(ownBody);
    // Clearing all three makes a repeated Detach do nothing.
    fixture = nullptr;
    ownBody = nullptr;
    attached = nullptr;
}

void Collider2D::Sync() {
    // Needs an existing fixture, since Refilter uses it. The layer is checked first because the
    // version test below returns early.
    if (const int layer = Object().Layer(); layer != filterLayer) {
        filterLayer = layer;
        WarnOnBadLayer(*this, layer);
        Refilter();
    }
    const Transform& transform = GetTransform();
    if (transform.Version() == syncedVersion) return;
    syncedVersion = transform.Version();
    if (ownBody != nullptr) {
        ownBody->SetTransform(ToB2(transform.Position().XY()), detail::AngleOf(transform.Rotation()));
        // Bodies resting on it would otherwise sleep on where it was.
        for (b2ContactEdge* edge = ownBody->GetContactList(); edge != nullptr; edge = edge->next)
            edge->other->SetAwake(true);
    }
    // A static collider that merely moved or turned has the same placement and stops there; a
    // changed scale gives a new one.
    RefreshShape();
}

void Collider2D::Refilter() {
    // Box2D does not look at pairs of sleeping bodies; wake this one so new pairs are found.
    fixture->GetBody()->SetAwake(true);
    // Marks existing contacts for filtering again and makes the broad phase look for pairs that
    // were ruled out before.
    fixture->Refilter();
}

void Collider2D::RefreshShape() {
    // Without a fixture there is nothing to update; Attach computes the placement from the current
    // values.
    if (fixture == nullptr) return;
    const Placement p = PlaceIn(&BodyFrame());
    // Leaving here also avoids waking a resting body for nothing.
    if (p == placed) return;
    placed = p;
    WriteShapeInPlace(*fixture->GetShape(), Shape().kind == EShape::Circle, p.center, p.half, p.angle);
    // Resizing in place keeps the contacts (a punch-scale is no new touch); the pose refresh
    // moves the broad-phase boxes to the new size.
    b2Body* body = fixture->GetBody();
    body->SetTransform(body->GetPosition(), body->GetAngle());
    body->SetAwake(true);
    if (attached) attached->ApplyMass();
}

void Collider2D::SetIsTrigger(bool value) {
    isTrigger = value;
    if (fixture) fixture->SetSensor(value);
}

void Collider2D::SetOffset(Vector2 value) {
    offset = value;
    RefreshShape();
}

void Collider2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> value) {
    material = std::move(value);
    if (fixture == nullptr) return;
    const PhysicsMaterial2D surface = SurfaceOf(material);
    // Box2D mixes these values when a contact begins, so pairs already touching keep their earlier
    // friction and bounce.
    fixture->SetFriction(surface.friction);
    fixture->SetRestitution(surface.bounciness);
}

// Works from the current transform in world space and needs no fixture, so it also answers for a
// disabled collider.
Vector2 Collider2D::ClosestPoint(Vector2 position) const {
    const Placement p = PlaceIn(nullptr);
    ShapeStore store;
    const b2Shape& shape = WriteShape(store, Shape().kind == EShape::Circle, p.center, p.half, p.angle);
    // The box as configured, without Box2D's collision skin.
    store.box.m_radius = 0.f;
    const b2Vec2 point = ToB2(position);
    b2DistanceInput input;
    input.proxyA.Set(&shape, 0);
    input.proxyB.Set(&point, 1, 0.f);
    input.transformA.SetIdentity();
    input.transformB.SetIdentity();
    // Counts the circle's radius, as its proxy is just the centre point. For radius 1 at the
    // origin and position (3, 0), the distance is 3 - 1 = 2 and the nearest point is (1, 0).
    input.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    // Distance 0 means touching or inside, where pointA is not a useful surface point.
    return output.distance > 0.f ? FromB2(output.pointA) : position;
}

}  // namespace moo
