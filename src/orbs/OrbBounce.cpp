#include "orbs/OrbBounce.h"

#include "core/GameManager.h"
#include "orbs/HorizontalBounce.h"
#include "orbs/OrbBehaviour.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SkeletonEffect.h"

namespace moo {

void OrbBounce::Awake() {
    body = GetComponent<Rigidbody2D>();
    GameStateBehaviour::Awake();
}

void OrbBounce::OnEnable() {
    if (Rigidbody2D* rb = body.Get()) rb->SetSimulated(true);
}

void OrbBounce::OnDisable() {
    if (Rigidbody2D* rb = body.Get()) rb->SetSimulated(false);
}

void OrbBounce::SetHorizontalVelocity(float xVel) {
    horizontalVelocity = xVel;
    StartCoroutine(CoSetVelocity());
}

void OrbBounce::AddForceOnInit(Vector2 force) { StartCoroutine(CoAddForce(force)); }

// The one-frame waits let a fresh orb's body join the simulation first.
Routine OrbBounce::CoSetVelocity() {
    co_await WaitFrames{1};
    if (Rigidbody2D* rb = body.Get()) rb->SetVelocity({horizontalVelocity, rb->Velocity().y});
}

Routine OrbBounce::CoAddForce(Vector2 force) {
    co_await WaitFrames{1};
    Rigidbody2D* rb = body.Get();
    if (rb == nullptr) co_return;
    rb->AddForce(force, EForceMode2D::Impulse);
    horizontalVelocity = rb->Velocity().x;
}

void OrbBounce::AddForce() {
    Rigidbody2D* rb = body.Get();
    if (rb == nullptr) return;
    rb->SetVelocity({rb->Velocity().x, 0.f});
    rb->AddForce({0.f, verticalForce}, EForceMode2D::Impulse);
}

void OrbBounce::OnCollisionEnter2D(const Collision2D& collision) {
    if (collision.contactCount == 0) return;
    const ContactPoint2D& contact = collision.GetContact(0);
    const Vector2 n = contact.normal;
    if (n.y == 0.f) {
        // A side wall: the same speed back, whatever the wall's material did.
        horizontalVelocity = -horizontalVelocity;
        if (Rigidbody2D* rb = body.Get()) rb->SetVelocity({horizontalVelocity, rb->Velocity().y});
        if (AudioSource* source = bounceAudioSource.Get(); source && source->Enabled()) source->Play();
        return;
    }
    const Rigidbody2D* other = collision.rigidbody;
    if (n.x != 0.f || (other != nullptr && other->BodyType() != ERigidbodyType2D::Static)) {
        // A slanted contact, or one with a body that moves (the companion's flat top takes the whole
        // fall of an orb landing on it): from now on the floor restarts the bounce with a fixed
        // impulse. Otherwise an orb stopped on the companion rolls along the floor under the shots.
        // Once: every shot that hits an orb is such a contact.
        if (GetComponent<HorizontalBounce>() == nullptr) Object().AddComponent<HorizontalBounce>();
        return;
    }
    if (duration > 0.f) {
        if (const GameManager* manager = GameManager::Instance()) manager->OnOrbImpact.Invoke(*this);
    }
    ShowBounce(contact.point);
}

void OrbBounce::ShowBounce(Vector2 point) {
    if (!bounceVFX) return;
    SceneObject* effect = GetScene().Instantiate(bounceVFX, Vector3{point.x, point.y, GetTransform().Position().z},
                                                 Quaternion::Identity());
    if (effect == nullptr) return;
    effect->transform.SetLocalScale(GetTransform().LocalScale());
    float length = 1.f;
    if (SkeletonEffect* skeleton = effect->GetComponentInChildren<SkeletonEffect>(true)) {
        const OrbBehaviour* orb = GetComponent<OrbBehaviour>();
        const Color tint = orb ? orb->CurrentColor() : Color::White();
        skeleton->SetColor(tint.WithAlpha(alpha));
        length = skeleton->StateLength();
    }
    GetScene().Destroy(effect, length);
}

}  // namespace moo
