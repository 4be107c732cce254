#include "player/ShieldCollision.h"

#include "platform/render/ParticleSystem.h"

namespace moo {

void ShieldCollision::Awake() {
    if (particle) halfDuration = particle->duration * 0.5f;
}

void ShieldCollision::OnTriggerEnter2D(Collider2D&) {
    if (!particle) return;
    if (particle->IsPlaying() && particle->Time() <= halfDuration) return;
    // From its start again: Play alone leaves an effect that is still emitting as it is.
    particle->Stop();
    particle->Play();
}

}  // namespace moo
