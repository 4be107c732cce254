#pragma once
// The scene's 2D physics world: Box2D underneath, in world units.
//
// The app loop calls Step once per fixed step, after the scene's FixedUpdate hooks. A step
// brings in what code changed (transforms moved by code, layer changes, scale changes, destroyed
// objects), steps Box2D, writes body poses back to the transforms, then delivers the contacts and
// trigger entries that began, to every component of both objects (switched-off ones included)
// and to the rigidbody's object when the collider sits on a child. Nothing is delivered from
// inside Box2D's callbacks.
//
// Limits worth knowing:
//  - A contact needs at least one dynamic body: kinematic or static against static or kinematic
//    never touch (triggers included).
//  - A body follows changes of its own transform; moving only a parent does not move it.
//  - A pair is dropped when either side was destroyed or left the simulation (switched off,
//    its object deactivated) before its delivery began; handlers must not DestroyImmediate.

#include "platform/core/Math.h"
#include "platform/core/Scene.h"

#include <memory>
#include <vector>

class b2Body;
class b2World;

namespace moo {

class Collider2D;
class Rigidbody2D;
class SpringJoint2D;

class PhysicsWorld : public SceneFacility {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Step(float dt);
    /// Brings transforms moved by code, layer and scale changes into the simulation now.
    void SyncTransforms();

    std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, unsigned layerMask);
    Collider2D* OverlapCircle(Vector2 center, float radius, unsigned layerMask);

    /// Box2D bodies in the simulation, static colliders' own bodies included.
    int BodyCount() const;

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class SpringJoint2D;
    struct Impl;

    b2World& B2();
    /// A static body at the origin, for joints connected to a world point.
    b2Body* GroundBody();
    void Register(Rigidbody2D& body);
    void Unregister(Rigidbody2D& body);
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    void Register(SpringJoint2D& joint);
    void Unregister(SpringJoint2D& joint);

    void SyncBodies();
    void SyncColliders();
    void BeginMoves(float dt);
    void EndMoves();
    void WriteBackPoses();
    void DeliverContacts();

    template <class T>
    static void AddTo(std::vector<T*>& list, T& item);
    template <class T>
    static void RemoveFrom(std::vector<T*>& list, T& item);

    std::unique_ptr<Impl> impl;
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    std::vector<SpringJoint2D*> joints;
};

}  // namespace moo
