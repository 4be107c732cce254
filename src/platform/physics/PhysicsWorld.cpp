/*
 * Runs the fixed step of the 2D simulation on top of Box2D and answers circle overlap queries. A
 * step pushes poses from transforms into bodies, lets Box2D solve, copies the results back, and
 * then tells components about new contacts. The listener in Impl fills a pending list while Box2D
 * is locked, and DeliverContacts empties it once the world is free again. The synced fields on
 * each rigidbody hold the last pose exchanged, which is how the passes tell a move made by code
 * from one they wrote themselves. Queries run the same transform sync first, so they see moves
 * made since the last step.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SpringJoint2D.h"
#include "platform/physics/detail/Box2DLink.h"

#include <cmath>

namespace moo {
namespace {

using detail::ColliderOf;
using detail::FromB2;
using detail::ToB2;

constexpr int velocityIterations = 8;
constexpr int positionIterations = 3;
/// A normal component this small on a face is rounding from the body's angle, not a slope.
constexpr float snapLimit = 1e-4f;
/// How close a manifold normal must be to a polygon's face normal to count as that face.
constexpr float faceTolerance = 1e-5f;

// A contact copied out of Box2D, whose own contact data cannot be relied on after the callback.
// The sides are handles because a handler for an earlier contact in the same batch may destroy
// either collider before this one is delivered.
struct PendingContact {
    Handle<Collider2D> a;
    Handle<Collider2D> b;
    bool trigger = false;
    int count = 0;
    /// From a toward b.
    Vector2 normal;
    std::array<Vector2, 2> points{};
    std::array<float, 2> separations{};
    Vector2 velocityA;
    Vector2 velocityB;
};

/// A contact on a polygon's face, as opposed to one of its corners.
bool OnFace(b2Contact& contact) {
    const b2Manifold& manifold = *contact.GetManifold();
    const b2Fixture* reference = nullptr;
    // The manifold type says which fixture supplied the reference face; the circles type has none,
    // so its normal is left as it is.
    if (manifold.type == b2Manifold::e_faceA) {
        reference = contact.GetFixtureA();
    } else if (manifold.type == b2Manifold::e_faceB) {
        reference = contact.GetFixtureB();
    } else {
        return false;
    }
    if (reference->GetType() != b2Shape::e_polygon) return false;
    const auto& polygon = static_cast<const b2PolygonShape&>(*reference->GetShape());
    // Box2D also reports a circle touching a polygon's corner as a face manifold, but with a
    // normal pointing from the corner to the circle. Only a match with a real face normal counts:
    // a dot product above 0.99999 allows about a quarter of a degree.
    for (int i = 0; i < polygon.m_count; ++i)
        if (b2Dot(polygon.m_normals[i], manifold.localNormal) > 1.f - faceTolerance) return true;
    return false;
}

// Expects a unit normal. When one component is below 0.0001 the other is within rounding of 1, so
// replacing it with 1 keeps the length, and copysign keeps the direction: (0.00003, -1) becomes
// (0, -1).
Vector2 SnapAxis(Vector2 n) {
    if (std::fabs(n.x) < snapLimit) return {0.f, std::copysign(1.f, n.y)};
    if (std::fabs(n.y) < snapLimit) return {std::copysign(1.f, n.x), 0.f};
    return n;
}

// Linear velocity of the body's centre of mass; spin adds nothing, even for a contact far from the
// centre.
Vector2 BodyVelocity(const b2Fixture& fixture) { return FromB2(fixture.GetBody()->GetLinearVelocity()); }

/// Every component of the object, switched off or not, until the object goes.
template <class Send>
void SendToObject(SceneObject* object, const Send& send) {
    const Handle<SceneObject> keep(object);
    // By index and re-read: a handler may add components (only those present now are told).
    const std::size_t count = object ? object->Components().size() : 0;
    // The handle is tested before each call, so the loop stops once a handler has made the object
    // go, before the object is read again.
    for (std::size_t i = 0; i < count && keep; ++i) {
        Component* component = object->Components()[i].get();
        if (component->IsAlive()) send(*component);
    }
}

/// The collider's object and, when the collider sits on a child, its body's object.
template <class Send>
void SendToSide(Collider2D& self, const Send& send) {
    SceneObject* own = &self.Object();
    Rigidbody2D* body = self.AttachedRigidbody();
    // Taken before the first send, since a handler on the collider's object may destroy the body's
    // object. It is null when both are the same object, so no component is told twice.
    const Handle<SceneObject> bodyObject(body && &body->Object() != own ? &body->Object() : nullptr);
    SendToObject(own, send);
    if (bodyObject) SendToObject(bodyObject.Get(), send);
}

Collision2D MakeCollision(const PendingContact& pending, Collider2D& self, Collider2D& other, bool selfIsA) {
    Collision2D collision;
    collision.collider = &other;
    collision.rigidbody = other.AttachedRigidbody();
    collision.object = &other.Object();
    collision.otherCollider = &self;
    collision.otherRigidbody = self.AttachedRigidbody();
    // Other minus receiver: if A falls at (0, -5) onto a resting B, A is told (0, 5) and B (0,
    // -5).
    collision.relativeVelocity =
        selfIsA ? pending.velocityB - pending.velocityA : pending.velocityA - pending.velocityB;
    // The stored normal runs from A to B, while a receiver expects one pointing at itself, so A
    // gets it negated. A ball as A above a floor stores (0, -1); the ball is told (0, 1) and the
    // floor (0, -1).
    const Vector2 normal = selfIsA ? -pending.normal : pending.normal;
    collision.contactCount = pending.count;
    for (std::size_t i = 0; i < static_cast<std::size_t>(pending.count); ++i)
        collision.contacts[i] = {pending.points[i], normal, pending.separations[i]};
    return collision;
}

// Narrows Box2D's box query to an exact circle test. The report is held by reference and must
// outlive the query; its return value decides whether the search goes on.
template <class Report>
class CircleQuery final : public b2QueryCallback {
public:
    CircleQuery(Vector2 center, float radius, unsigned layerMask, Report& reportTo)
        : mask(layerMask), report(reportTo) {
        circle.m_p = ToB2(center);
        circle.m_radius = radius;
        // The circle's centre is already in world units, so its own transform must add nothing.
        identity.SetIdentity();
    }

    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* collider = ColliderOf(fixture);
        // Returning true here skips this fixture and continues the search; false would end the
        // whole query.
        if (!collider->IsAlive() || (mask & detail::LayerBit(collider->Object().Layer())) == 0) return true;
        // The broad phase compares only bounding boxes, which Box2D keeps slightly enlarged, so a
        // fixture can get this far without touching the circle.
        if (!b2TestOverlap(&circle, 0, fixture->GetShape(), 0, identity, fixture->GetBody()->GetTransform()))
            return true;
        return report(collider);
    }

private:
    b2CircleShape circle;
    b2Transform identity;
    unsigned mask;
    Report& report;
};

/// Reports each collider overlapping the circle until the report returns false.
template <class Report>
void QueryCircle(b2World& world, Vector2 center, float radius, unsigned layerMask, Report& report) {
    CircleQuery query(center, radius, layerMask, report);
    const Vector2 reach{radius, radius};
    world.QueryAABB(&query, {ToB2(center - reach), ToB2(center + reach)});
}

}  // namespace

// Box2D's side of the world, and the callbacks it makes. Contacts arrive during the step, when
// bodies may be neither made nor destroyed, so no game code is called from here.
struct PhysicsWorld::Impl final : b2ContactListener, b2ContactFilter, b2DestructionListener {
    Impl() : world(ToB2(Physics2D::Gravity())), matrixVersion(Physics2D::MatrixVersion()) {
        world.SetContactListener(this);
        world.SetContactFilter(this);
        world.SetDestructionListener(this);
        // Both lists get room because they trade places at every delivery.
        pending.reserve(64);
        delivering.reserve(64);
    }

    // Inside the step: only note what began.
    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        PendingContact& p = pending.emplace_back();
        p.a = ColliderOf(fa);
        p.b = ColliderOf(fb);
        p.trigger = fa->IsSensor() || fb->IsSensor();
        // Box2D computes no contact points for sensors, so a trigger entry keeps a count of 0 and
        // only its two sides matter.
        if (p.trigger) return;
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        p.count = contact->GetManifold()->pointCount;
        const Vector2 normal = FromB2(manifold.normal);
        p.normal = OnFace(*contact) ? SnapAxis(normal) : normal;
        for (std::size_t i = 0; i < static_cast<std::size_t>(p.count); ++i) {
            p.points[i] = FromB2(manifold.points[i]);
            p.separations[i] = manifold.separations[i];
        }
        // Read now because the solver is about to change them; after the step a bouncing body
        // would already show its outgoing speed.
        p.velocityA = BodyVelocity(*fa);
        p.velocityB = BodyVelocity(*fb);
    }

    // Takes the place of Box2D's category and mask filter. One direction is enough because the
    // matrix is symmetric: for layers 3 and 5 it tests bit 5 of layer 3's mask. Box2D asks when it
    // pairs fixtures and after a refilter, not on every step, so a changed matrix needs the
    // refilter in SyncTransforms.
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        const Collider2D* a = ColliderOf(fa);
        const Collider2D* b = ColliderOf(fb);
        return (Physics2D::GetLayerCollisionMask(a->filterLayer) & detail::LayerBit(b->filterLayer)) != 0;
    }

    // Box2D calls this when a joint dies along with one of its bodies. Clearing the pointer
    // prevents a dangling joint and lets SyncTransforms try to make it again.
    void SayGoodbye(b2Joint* joint) override {
        if (SpringJoint2D* spring = detail::JointOf(joint)) spring->joint = nullptr;
    }
    // Colliders forget their fixtures before their bodies go.
    void SayGoodbye(b2Fixture*) override {}

    b2World world;
    b2Body* ground = nullptr;
    // The matrix version the current fixtures were last filtered with.
    std::uint64_t matrixVersion;
    std::vector<PendingContact> pending;
    std::vector<PendingContact> delivering;
};

PhysicsWorld::PhysicsWorld(Scene&) : impl(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

b2World& PhysicsWorld::B2() { return impl->world; }

b2Body* PhysicsWorld::GroundBody() {
    if (impl->ground == nullptr) {
        // A default definition is a static body at the origin. It is made on first use and then
        // shared.
        b2BodyDef def;
        impl->ground = impl->world.CreateBody(&def);
    }
    return impl->ground;
}

// The ground body is left out of the count: three bodies plus the ground give 3, not 4.
int PhysicsWorld::BodyCount() const { return impl->world.GetBodyCount() - (impl->ground ? 1 : 0); }

// The item stores its own slot in the list, with -1 meaning it is not listed, so adding it twice
// does nothing.
template <class T>
void PhysicsWorld::AddTo(std::vector<T*>& list, T& item) {
    if (item.registryIndex >= 0) return;
    item.registryIndex = static_cast<int>(list.size());
    list.push_back(&item);
}

// Removes in constant time by moving the last item into the gap, so list order is not kept.
// Removing A from [A, B, C] gives [C, B], with C's index now 0. The index is reset last because
// the item may itself be the last one, in which case the line before has just written to it.
template <class T>
void PhysicsWorld::RemoveFrom(std::vector<T*>& list, T& item) {
    if (item.registryIndex < 0) return;
    const auto index = static_cast<std::size_t>(item.registryIndex);
    list[index] = list.back();
    list[index]->registryIndex = item.registryIndex;
    list.pop_back();
    item.registryIndex = -1;
}

void PhysicsWorld::Register(Rigidbody2D& body) { AddTo(bodies, body); }
void PhysicsWorld::Unregister(Rigidbody2D& body) { RemoveFrom(bodies, body); }
void PhysicsWorld::Register(Collider2D& collider) { AddTo(colliders, collider); }
void PhysicsWorld::Unregister(Collider2D& collider) { RemoveFrom(colliders, collider); }
void PhysicsWorld::Register(SpringJoint2D& joint) { AddTo(joints, joint); }
void PhysicsWorld::Unregister(SpringJoint2D& joint) { RemoveFrom(joints, joint); }

void PhysicsWorld::Step(float dt) {
    // BeginMoves divides by dt, so a zero step must end here; requested moves stay pending for the
    // next real step.
    if (dt <= 0.f) return;
    SyncTransforms();
    const Vector2 gravity = Physics2D::Gravity();
    if (FromB2(impl->world.GetGravity()) != gravity) impl->world.SetGravity(ToB2(gravity));
    // Comes after the sync, because the speed needed is measured from the body's current position.
    BeginMoves(dt);
    impl->world.Step(dt, velocityIterations, positionIterations);
    // Comes before the write-back, so the transform receives the exact landing position.
    EndMoves();
    WriteBackPoses();
    // Last, so handlers see final poses and may make or remove bodies, which Rigidbody2D asserts
    // against while the world is locked.
    DeliverContacts();
}

void PhysicsWorld::SyncTransforms() {
    if (impl->matrixVersion != Physics2D::MatrixVersion()) {
        impl->matrixVersion = Physics2D::MatrixVersion();
        for (Collider2D* collider : colliders)
            if (collider->fixture) collider->Refilter();
    }
    // Bodies go first, so a destroyed one has let go of its colliders before those are synced;
    // joints go last because they need bodies at both ends.
    SyncBodies();
    SyncColliders();
    for (SpringJoint2D* joint : joints)
        if (joint->joint == nullptr) joint->TryCreate();
}

void PhysicsWorld::SyncBodies() {
    for (Rigidbody2D* rb : bodies) {
        if (rb->body == nullptr) continue;
        // Destroyed this frame: its hooks run later, but it leaves the simulation now.
        if (!rb->IsAlive()) {
            rb->ReleaseBody();
            continue;
        }
        const Transform& transform = rb->GetTransform();
        // Equal versions mean nobody has touched the transform since the last exchange, including
        // the one made by WriteBackPoses.
        if (transform.Version() == rb->syncedVersion) continue;
        rb->syncedVersion = transform.Version();
        const Vector2 position = transform.Position().XY();
        const Quaternion rotation = transform.Rotation();
        // A change of scale alone (an orb growing in or pulsing) leaves the body where it is.
        if (position == rb->syncedPosition && rotation == rb->syncedRotation) continue;
        rb->syncedPosition = position;
        rb->syncedRotation = rotation;
        rb->syncedAngle = detail::AngleOf(rotation);
        rb->body->SetTransform(ToB2(rb->syncedPosition), rb->syncedAngle);
        // A teleported body must meet what it lands on, resting bodies included.
        rb->body->SetAwake(true);
    }
}

void PhysicsWorld::SyncColliders() {
    for (Collider2D* collider : colliders) {
        if (!collider->IsAlive()) {
            collider->Detach();
            continue;
        }
        if (collider->fixture) collider->Sync();
    }
}

// Turns a requested position into the velocity that covers the distance in one step, so Box2D
// meets obstacles on the way. From (2, 0) to (3, 0) with dt 0.02 that is (50, 0).
void PhysicsWorld::BeginMoves(float dt) {
    for (Rigidbody2D* rb : bodies) {
        if (!rb->moving || rb->body == nullptr) continue;
        rb->velocityBeforeMove = FromB2(rb->body->GetLinearVelocity());
        rb->body->SetLinearVelocity(ToB2((rb->moveTarget - FromB2(rb->body->GetPosition())) / dt));
    }
}

void PhysicsWorld::EndMoves() {
    for (Rigidbody2D* rb : bodies) {
        if (!rb->moving) continue;
        rb->moving = false;
        if (rb->body == nullptr) continue;
        // Code-driven bodies land exactly; a dynamic one stays where collisions let it.
        if (rb->body->GetType() != b2_dynamicBody) rb->body->SetTransform(ToB2(rb->moveTarget), rb->body->GetAngle());
        // The travel speed was only a means to arrive, so the velocity from before the move
        // returns, replacing whatever the step made of it.
        rb->body->SetLinearVelocity(ToB2(rb->velocityBeforeMove));
    }
}

void PhysicsWorld::WriteBackPoses() {
    for (Rigidbody2D* rb : bodies) {
        b2Body* body = rb->body;
        if (body == nullptr || body->GetType() == b2_staticBody) continue;
        const Vector2 position = FromB2(body->GetPosition());
        const float angle = body->GetAngle();
        // A resting body leaves its transform untouched, so its version does not grow for nothing.
        if (position == rb->syncedPosition && angle == rb->syncedAngle) continue;
        Transform& transform = rb->GetTransform();
        transform.SetPosition({position.x, position.y, transform.Position().z});
        // As a turn about the depth axis, so any tilt of the object's own stays.
        if (angle != rb->syncedAngle) {
            // Only the difference is applied: going from 0.5 to 0.6 radians turns the object by
            // about 5.7 degrees.
            transform.SetRotation(
                Quaternion::AngleAxis((angle - rb->syncedAngle) * Mathf::Rad2Deg, Vector3::Forward()) *
                transform.Rotation());
            rb->syncedRotation = transform.Rotation();
        }
        rb->syncedPosition = position;
        rb->syncedAngle = angle;
        // Taken after both writes; an earlier version would make the next SyncBodies treat this
        // pose as a move made by code.
        rb->syncedVersion = transform.Version();
        // Colliders on the same object saw the same change; their shape did not move on the body.
        for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
            Collider2D* collider = ColliderOf(f);
            if (&collider->Object() == &rb->Object()) collider->syncedVersion = rb->syncedVersion;
        }
    }
}

void PhysicsWorld::DeliverContacts() {
    // Swapping leaves pending empty with its capacity kept, and the list being walked cannot grow
    // under the loop.
    impl->delivering.swap(impl->pending);
    for (const PendingContact& p : impl->delivering) {
        Collider2D* a = p.a.Get();
        Collider2D* b = p.b.Get();
        // Either side destroyed or out of the simulation since (a shot gone back to its pool).
        if (a == nullptr || b == nullptr || a->fixture == nullptr || b->fixture == nullptr) continue;
        if (p.trigger) {
            SendToSide(*a, [b](Component& c) { c.SendTriggerEnter(*b); });
            SendToSide(*b, [a](Component& c) { c.SendTriggerEnter(*a); });
            continue;
        }
        // Both sides are built before either is told, so what A's handlers change does not alter
        // what B receives.
        const Collision2D forA = MakeCollision(p, *a, *b, true);
        const Collision2D forB = MakeCollision(p, *b, *a, false);
        SendToSide(*a, [&forA](Component& c) { c.SendCollisionEnter(forA); });
        SendToSide(*b, [&forB](Component& c) { c.SendCollisionEnter(forB); });
    }
    impl->delivering.clear();
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vector2 center, float radius, unsigned layerMask) {
    std::vector<Collider2D*> found;
    // A negative radius finds nothing; zero tests a single point.
    if (radius < 0.f) return found;
    SyncTransforms();
    auto collect = [&found](Collider2D* collider) {
        found.push_back(collider);
        return true;
    };
    QueryCircle(impl->world, center, radius, layerMask, collect);
    return found;
}

// Stops at the first hit in Box2D's tree order, which is not necessarily the nearest collider.
Collider2D* PhysicsWorld::OverlapCircle(Vector2 center, float radius, unsigned layerMask) {
    Collider2D* first = nullptr;
    if (radius < 0.f) return first;
    SyncTransforms();
    auto takeFirst = [&first](Collider2D* collider) {
        first = collider;
        return false;
    };
    QueryCircle(impl->world, center, radius, layerMask, takeFirst);
    return first;
}

}  // namespace moo
