#pragma once
// Feedback when something runs into the invincibility shield: the hit effect plays, but quick
// successive hits do not restart it before it is half over.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace moo {

class ParticleSystem;

class ShieldCollision : public Component {
public:
    Handle<ParticleSystem> particle;

protected:
    void Awake() override;
    void OnTriggerEnter2D(Collider2D& other) override;

private:
    float halfDuration = 0.f;
};

}  // namespace moo
