/*
 * Looks the body up once in Awake; a velocity given while there is no body is dropped, and
 * vertical motion is cleared.
 */
#include "orbs/SoftPhysicsBounce.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody2D.h"

namespace moo {

void SoftPhysicsBounce::Awake() { body = GetComponent<Rigidbody2D>(); }

void SoftPhysicsBounce::SetVelocity(float xVel) {
    if (Rigidbody2D* rb = body.Get()) rb->SetVelocity({xVel, 0.f});
}

}  // namespace moo
