#pragma once
// A scene with a physics world stepped as the app loop steps it, and small builders for bodies.

#include "platform/core/Handle.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/CoreFixture.h"

#include <functional>
#include <vector>

namespace moo::test {

/// Keeps every contact and trigger entry it hears of.
class ContactRecorder : public Component {
public:
    std::vector<Collision2D> collisions;
    std::vector<Handle<Collider2D>> triggers;
    std::function<void(const Collision2D&)> onCollision;

protected:
    void OnCollisionEnter2D(const Collision2D& collision) override {
        collisions.push_back(collision);
        if (onCollision) onCollision(collision);
    }
    void OnTriggerEnter2D(Collider2D& other) override { triggers.emplace_back(&other); }
};

class PhysicsFixture : public CoreFixture {
protected:
    PhysicsWorld& World() { return scene->Facility<PhysicsWorld>(); }

    /// Fixed steps as the frame runner runs them: step hooks, the physics step, its contacts.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) FrameRunner::FixedStep(*scene);
    }

    SceneObject* Ball(const char* name, Vector2 at, float radius, ERigidbodyType2D type = ERigidbodyType2D::Dynamic) {
        SceneObject* o = scene->CreateObject(name);
        o->transform.SetPosition(at);
        o->AddComponent<Rigidbody2D>([type](Rigidbody2D& rb) { rb.SetBodyType(type); });
        o->AddComponent<CircleCollider2D>([radius](CircleCollider2D& c) { c.SetRadius(radius); });
        o->AddComponent<ContactRecorder>();
        return o;
    }

    /// A static box (no rigidbody), turned by an angle in degrees.
    SceneObject* Wall(const char* name, Vector2 at, Vector2 size, float degrees = 0.f) {
        SceneObject* o = scene->CreateObject(name);
        o->transform.SetPosition(at);
        o->transform.SetRotation(Quaternion::Euler(0.f, 0.f, degrees));
        o->AddComponent<BoxCollider2D>([size](BoxCollider2D& c) { c.SetSize(size); });
        o->AddComponent<ContactRecorder>();
        return o;
    }

    static ContactRecorder& Recorder(SceneObject* o) { return *o->GetComponent<ContactRecorder>(); }
    static Rigidbody2D& Body(SceneObject* o) { return *o->GetComponent<Rigidbody2D>(); }
};

}  // namespace moo::test
