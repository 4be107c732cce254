/*
 * Multiplies linear gains from a group up to the root, so one silent group silences everything
 * routed below it.
 */
#include "platform/audio/AudioMixerGroup.h"

#include "platform/audio/AudioMixer.h"

namespace moo {

AudioMixerGroup::AudioMixerGroup(std::string groupName, AudioMixerGroup* parentGroup)
    : name(std::move(groupName)), parent(parentGroup) {}

float AudioMixerGroup::ChainGain() const {
    float gain = 1.f;
    for (const AudioMixerGroup* g = this; g != nullptr; g = g->parent) gain *= AudioMixer::DbToLinear(g->volumeDb);
    return gain;
}

}  // namespace moo
