/*
 * Keeps a body's settings in the component and mirrors them to a Box2D body while one exists.
 * Setters store the value first and then forward it, so the fields are enough to build the body
 * again at any time. Enabling registers with the world and creates the body; disabling saves its
 * velocities, destroys it and then unregisters. Since Box2D recomputes mass on several changes,
 * ApplyMass has to follow each of them.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/Box2DLink.h"

#include <vector>

namespace moo {
namespace {

using detail::FromB2;
using detail::ToB2;

b2BodyType ToB2(ERigidbodyType2D type) {
    switch (type) {
        case ERigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case ERigidbodyType2D::Static:
            return b2_staticBody;
        // Leaves the switch so that the final return also covers a value outside the enum.
        case ERigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace

void Rigidbody2D::OnEnable() {
    world = &GetScene().Facility<PhysicsWorld>();
    world->Register(*this);
    CreateBody();
}

void Rigidbody2D::OnDisable() {
    // Does nothing if SyncBodies already released the body of a destroyed object.
    ReleaseBody();
    world->Unregister(*this);
}

void Rigidbody2D::CreateBody() {
    MOO_ASSERT(!world->B2().IsLocked(), "'{}': a body is made inside the physics step; make it after the step",
               Object().Name());
    const Transform& transform = GetTransform();
    b2BodyDef def;
    def.type = ToB2(bodyType);
    def.position = ToB2(transform.Position().XY());
    def.angle = detail::AngleOf(transform.Rotation());
    def.linearVelocity = ToB2(velocity);
    def.angularVelocity = angularVelocity * Mathf::Deg2Rad;
    def.linearDamping = drag;
    def.angularDamping = angularDrag;
    def.fixedRotation = freezeRotation;
    def.gravityScale = gravityScale;
    def.enabled = simulated;
    body = world->B2().CreateBody(&def);
    // Records the starting pose as already exchanged, so the next sync does not teleport and wake
    // the new body.
    syncedVersion = transform.Version();
    syncedPosition = FromB2(def.position);
    syncedAngle = def.angle;
    syncedRotation = transform.Rotation();
    ApplyMass();
    // Colliders that were waiting for this body, or were static until it came.
    for (Collider2D* collider : Object().GetComponentsInChildren<Collider2D>())
        if (collider->registryIndex >= 0 && collider->FindRigidbody() == this) collider->Attach();
}

void Rigidbody2D::ReleaseBody() {
    if (body == nullptr) return;
    MOO_ASSERT(!world->B2().IsLocked(), "'{}': a body is removed inside the physics step; remove it after the step",
               Object().Name());
    // Must be read before the body is destroyed; CreateBody starts the next body with these
    // values.
    velocity = FromB2(body->GetLinearVelocity());
    angularVelocity = body->GetAngularVelocity() * Mathf::Rad2Deg;
    // The fixture list dies with the body, so the colliders are collected first and their pointers
    // cleared before they can dangle.
    std::vector<Collider2D*> orphans;
    for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        Collider2D* collider = detail::ColliderOf(f);
        collider->fixture = nullptr;
        collider->attached = nullptr;
        orphans.push_back(collider);
    }
    // Fixtures and joints go with the body; joints hear of it through the world.
    world->B2().DestroyBody(body);
    body = nullptr;
    moving = false;
    // Waits until the body pointer is null, so no collider can attach to the destroyed body.
    // Destroyed or unregistered colliders stay detached.
    for (Collider2D* collider : orphans)
        if (collider->registryIndex >= 0 && collider->IsAlive()) collider->Attach();
}

void Rigidbody2D::ApplyMass() {
    if (body == nullptr || body->GetType() != b2_dynamicBody) return;
    // Starts again from the fixtures' own mass, so repeated calls do not scale an already scaled
    // inertia.
    body->ResetMassData();
    b2MassData data;
    body->GetMassData(&data);
    // The configured mass whatever the areas: scale the inertia as a uniform density would.
    if (data.mass > 0.f) {
        // If the shapes give mass 4 and inertia 2 and the configured mass is 1, the inertia
        // becomes 0.5.
        data.I *= mass / data.mass;
    } else {
        // Without any mass from shapes the body acts as a point at its origin; Box2D treats zero
        // inertia as not turning under torque.
        data.center.SetZero();
        data.I = 0.f;
    }
    data.mass = mass;
    body->SetMassData(&data);
}

void Rigidbody2D::SetBodyType(ERigidbodyType2D value) {
    bodyType = value;
    if (body == nullptr) return;
    body->SetType(ToB2(value));
    // SetType makes Box2D recompute mass from the shapes, which would lose the configured value.
    ApplyMass();
}

void Rigidbody2D::SetMass(float value) {
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(value > 0.f)) {
        Log::Warning("Rigidbody2D.SetMass: {} is not a positive mass; keeping {}", value, mass);
        return;
    }
    mass = value;
    ApplyMass();
}

void Rigidbody2D::SetGravityScale(float value) {
    gravityScale = value;
    if (body) body->SetGravityScale(value);
}

void Rigidbody2D::SetDrag(float value) {
    drag = value;
    if (body) body->SetLinearDamping(value);
}

void Rigidbody2D::SetAngularDrag(float value) {
    angularDrag = value;
    if (body) body->SetAngularDamping(value);
}

void Rigidbody2D::SetFreezeRotation(bool value) {
    freezeRotation = value;
    if (body == nullptr) return;
    body->SetFixedRotation(value);
    // SetFixedRotation also resets the mass data, so the configured mass and inertia are put back.
    ApplyMass();
}

void Rigidbody2D::SetSimulated(bool value) {
    simulated = value;
    if (body) body->SetEnabled(value);
}

// While a body exists this is the simulation's position, which follows a transform moved by code
// only after the next sync.
Vector2 Rigidbody2D::Position() const { return body ? FromB2(body->GetPosition()) : GetTransform().Position().XY(); }

float Rigidbody2D::Rotation() const {
    return body ? body->GetAngle() * Mathf::Rad2Deg : GetTransform().Rotation().ZAngle();
}

bool Rigidbody2D::IsSleeping() const { return body != nullptr && !body->IsAwake(); }

Vector2 Rigidbody2D::Velocity() const { return body ? FromB2(body->GetLinearVelocity()) : velocity; }

void Rigidbody2D::SetVelocity(Vector2 value) {
    velocity = value;
    if (body) body->SetLinearVelocity(ToB2(value));
}

float Rigidbody2D::AngularVelocity() const {
    return body ? body->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity = degreesPerSecond;
    if (body) body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

// Without a body the push is dropped, not saved for later. On mass 2, an impulse of 6 adds 3 to
// the speed at once, while a force of 6 over a 0.02 step adds 0.06. Both wake a sleeping body.
void Rigidbody2D::AddForce(Vector2 force, EForceMode2D mode) {
    if (body == nullptr) return;
    if (mode == EForceMode2D::Impulse) {
        body->ApplyLinearImpulseToCenter(ToB2(force), true);
    } else {
        body->ApplyForceToCenter(ToB2(force), true);
    }
}

// Only notes the target; BeginMoves acts on it in the next step, so the last call before that step
// wins.
void Rigidbody2D::MovePosition(Vector2 position) {
    if (body == nullptr) return;
    moveTarget = position;
    moving = true;
}

}  // namespace moo
