/*
 * Turns a particle system into a one-off effect: every particle leaves at time zero and no
 * emission follows.
 */
#include "scene/ParticleLooks.h"

#include "platform/render/ParticleSystem.h"

namespace moo {

void Burst(ParticleSystem& p, int count, float duration) {
    p.duration = duration;
    p.looping = false;
    p.rateOverTime = 0.f;
    p.bursts = {{0.f, count}};
    p.simulationSpace = ParticleSystem::ESimulationSpace::World;
    p.sortingLayerName = "Effects";
}

}  // namespace moo
