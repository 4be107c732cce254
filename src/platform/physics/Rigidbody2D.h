#pragma once
// A body the physics world moves. Colliders on its object and on children without a body of
// their own move with it. The Box2D body exists while the component is switched on; values set
// before that (in a template's configure step) are used when it is made.
// Angles are in degrees, angular speeds in degrees per second.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <cstdint>

class b2Body;

namespace moo {

class Collider2D;
class PhysicsWorld;

enum class ERigidbodyType2D { Dynamic, Kinematic, Static };
enum class EForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    ERigidbodyType2D BodyType() const { return bodyType; }
    void SetBodyType(ERigidbodyType2D value);
    /// The mass whatever the colliders' areas (dynamic bodies).
    float Mass() const { return mass; }
    void SetMass(float value);
    float GravityScale() const { return gravityScale; }
    void SetGravityScale(float value);
    float Drag() const { return drag; }
    void SetDrag(float value);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);
    bool FreezeRotation() const { return freezeRotation; }
    void SetFreezeRotation(bool value);
    /// Off: out of the simulation, where it stays put, touches nothing and keeps its velocity.
    bool Simulated() const { return simulated; }
    void SetSimulated(bool value);

    /// At rest, so Box2D skips it until something touches or moves it.
    bool IsSleeping() const;

    Vector2 Position() const;
    float Rotation() const;
    Vector2 Velocity() const;
    void SetVelocity(Vector2 value);
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    /// Force acts over the next step; Impulse changes the velocity at once by impulse / mass.
    void AddForce(Vector2 force, EForceMode2D mode = EForceMode2D::Force);
    /// Arrives at the position during the next step, pushing what is in the way.
    void MovePosition(Vector2 position);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    friend class SpringJoint2D;

    void CreateBody();
    /// Colliders lose their fixtures with the body; those still on look for a new body.
    void ReleaseBody();
    void ApplyMass();

    ERigidbodyType2D bodyType = ERigidbodyType2D::Dynamic;
    float mass = 1.f;
    float gravityScale = 1.f;
    float drag = 0.f;
    float angularDrag = 0.05f;
    bool freezeRotation = false;
    bool simulated = true;
    // Kept while there is no body, and across a switch off and on.
    Vector2 velocity;
    float angularVelocity = 0.f;

    PhysicsWorld* world = nullptr;
    b2Body* body = nullptr;
    std::uint64_t syncedVersion = 0;
    /// Body pose last exchanged with the transform.
    Vector2 syncedPosition;
    /// Body angle (radians) last written to the transform; rotation is written as a change.
    float syncedAngle = 0.f;
    /// The transform's rotation when the pose was last exchanged.
    Quaternion syncedRotation;
    bool moving = false;
    Vector2 moveTarget;
    Vector2 velocityBeforeMove;
    int registryIndex = -1;
};

}  // namespace moo
