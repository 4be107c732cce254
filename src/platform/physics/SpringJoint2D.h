#pragma once
// A spring between this object's Rigidbody2D and a connected body (or a world point when none
// is connected). The joint exists while both bodies do; it is remade when they come back.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

class b2Joint;

namespace moo {

class PhysicsWorld;
class Rigidbody2D;

class SpringJoint2D : public Component {
public:
    Rigidbody2D* ConnectedBody() const { return connected.Get(); }
    void SetConnectedBody(Rigidbody2D* body);
    /// In this body's frame.
    Vector2 Anchor() const { return anchor; }
    void SetAnchor(Vector2 value);
    /// In the connected body's frame; a world point when none is connected.
    Vector2 ConnectedAnchor() const { return connectedAnchor; }
    void SetConnectedAnchor(Vector2 value);
    /// When on, the rest distance becomes the anchors' distance when the joint is first made.
    bool AutoConfigureDistance() const { return autoConfigureDistance; }
    void SetAutoConfigureDistance(bool value) { autoConfigureDistance = value; }
    float Distance() const { return distance; }
    /// Also turns the automatic distance off.
    void SetDistance(float value);
    /// Oscillations per second; 0 makes a rigid rod.
    float Frequency() const { return frequency; }
    void SetFrequency(float value);
    float DampingRatio() const { return dampingRatio; }
    void SetDampingRatio(float value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    /// Makes the Box2D joint once both bodies exist.
    void TryCreate();
    void DestroyJoint();
    void Remake();

    Handle<Rigidbody2D> connected;
    /// A body was connected; when it is gone the joint waits instead of holding a world point.
    bool hasConnection = false;
    Vector2 anchor;
    Vector2 connectedAnchor;
    bool autoConfigureDistance = true;
    float distance = 1.f;
    float frequency = 1.f;
    float dampingRatio = 0.f;

    PhysicsWorld* world = nullptr;
    b2Joint* joint = nullptr;
    bool warnedNoBody = false;
    int registryIndex = -1;
};

}  // namespace moo
