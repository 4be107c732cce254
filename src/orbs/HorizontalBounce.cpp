/*
 * Hands contacts whose normal is exactly vertical to the orb's OrbBounce; walls and slanted
 * touches leave the vertical motion alone.
 */
#include "orbs/HorizontalBounce.h"

#include "orbs/OrbBounce.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collision2D.h"

namespace moo {

void HorizontalBounce::OnCollisionEnter2D(const Collision2D& collision) {
    if (collision.contactCount == 0 || collision.GetContact(0).normal.x != 0.f) return;
    if (OrbBounce* bounce = GetComponent<OrbBounce>()) bounce->AddForce();
}

}  // namespace moo
