/*
 * Builds a Box2D distance joint from the component's settings once everything it needs is present.
 * TryCreate is the single place that makes the joint, and it returns quietly when a body is not
 * there yet, so it can be called again at any time. The setters for the connection, anchors,
 * distance, frequency and damping store their value and call Remake, which replaces the joint
 * instead of editing it.
 */
#include "platform/physics/SpringJoint2D.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/detail/Box2DLink.h"

#include <cfloat>

namespace moo {

using detail::ToB2;

void SpringJoint2D::OnEnable() {
    world = &GetScene().Facility<PhysicsWorld>();
    world->Register(*this);
    TryCreate();
}

void SpringJoint2D::OnDisable() {
    DestroyJoint();
    world->Unregister(*this);
}

void SpringJoint2D::TryCreate() {
    // An existing joint makes repeated calls harmless. Before the first OnEnable registryIndex is
    // -1, so a setter called that early stores its value and never touches the null world.
    if (joint != nullptr || registryIndex < 0) return;
    Rigidbody2D* own = GetComponent<Rigidbody2D>();
    if (own == nullptr || !own->IsAlive()) {
        if (!warnedNoBody) Log::Warning("SpringJoint2D on {}: no Rigidbody2D on its object, so no spring", Name());
        warnedNoBody = true;
        return;
    }
    if (own->body == nullptr) return;
    b2Body* other = nullptr;
    if (hasConnection) {
        // A connected body that is gone or out of the scene for now: wait for it.
        Rigidbody2D* rb = connected.Get();
        // A joint needs two different bodies, so a connection back to the own body makes none.
        if (rb == nullptr || rb->body == nullptr || rb->body == own->body) return;
        other = rb->body;
    } else {
        other = world->GroundBody();
    }
    if (autoConfigureDistance) {
        // Measured once and then switched off, so later remakes keep the same rest length. Anchors
        // at world points (0, 0) and (3, 4) give 5.
        distance = b2Distance(own->body->GetWorldPoint(ToB2(anchor)), other->GetWorldPoint(ToB2(connectedAnchor)));
        autoConfigureDistance = false;
    }
    b2DistanceJointDef def;
    def.bodyA = own->body;
    def.bodyB = other;
    def.localAnchorA = ToB2(anchor);
    def.localAnchorB = ToB2(connectedAnchor);
    def.length = distance;
    if (frequency > 0.f) {
        // Soft both ways around the rest distance.
        def.minLength = 0.f;
        def.maxLength = FLT_MAX;
        // Stiffness follows from the masses the bodies have now. For mass 1 against the ground at
        // 2 Hz, the angular frequency is about 12.57 and the stiffness its square, about 158.
        b2LinearStiffness(def.stiffness, def.damping, frequency, dampingRatio, def.bodyA, def.bodyB);
    } else {
        // Equal limits leave the length no play, which makes the rod rigid.
        def.minLength = distance;
        def.maxLength = distance;
    }
    def.userData.pointer = detail::LinkTo(this);
    joint = world->B2().CreateJoint(&def);
}

void SpringJoint2D::DestroyJoint() {
    if (joint == nullptr) return;
    world->B2().DestroyJoint(joint);
    joint = nullptr;
}

void SpringJoint2D::Remake() {
    DestroyJoint();
    TryCreate();
}

void SpringJoint2D::SetConnectedBody(Rigidbody2D* body) {
    connected = body;
    // Kept apart from the handle, so a connected body that has gone is not mistaken for a null
    // connection, which means the ground.
    hasConnection = body != nullptr;
    Remake();
}

void SpringJoint2D::SetAnchor(Vector2 value) {
    anchor = value;
    Remake();
}

void SpringJoint2D::SetConnectedAnchor(Vector2 value) {
    connectedAnchor = value;
    Remake();
}

void SpringJoint2D::SetDistance(float value) {
    distance = value;
    autoConfigureDistance = false;
    Remake();
}

void SpringJoint2D::SetFrequency(float value) {
    frequency = value;
    Remake();
}

void SpringJoint2D::SetDampingRatio(float value) {
    dampingRatio = value;
    Remake();
}

}  // namespace moo
