#include "player/ShieldCollision.h"

#include "platform/render/ParticleSystem.h"

namespace moo {

void ShieldCollision::Awake() {
    if (particle) halfDuration = particle->duration * 0.5f;
}

void ShieldCollision::OnTriggerEnter2D(Collider2D&) {
    if (!particle) return;
    if (particle->IsPlaying() && particle->Time() <= halfDuration) return;
    particle->Play();
}

}  // namespace moo
