/*
 * Turns a collision with an object carrying the chosen tag into a call of the subclass's PickUp.
 */
#include "bonuses/DropPickup.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collision2D.h"

namespace moo {

void DropPickup::OnCollisionEnter2D(const Collision2D& collision) {
    if (collision.object != nullptr && collision.object->CompareTag(pickableByTag)) PickUp();
}

}  // namespace moo
