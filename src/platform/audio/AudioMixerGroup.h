#pragma once
// A bus of the mixer: sources routed to it are scaled by its gain and by its parents' gains.

#include "platform/core/Handle.h"

#include <string>

namespace moo {

class AudioMixer;

class AudioMixerGroup : public Trackable {
public:
    AudioMixerGroup(std::string name, AudioMixerGroup* parent);

    const std::string& Name() const { return name; }
    AudioMixerGroup* Parent() const { return parent; }
    /// Linear gain of this group times the gains of all its parents.
    float ChainGain() const;

private:
    friend class AudioMixer;

    std::string name;
    AudioMixerGroup* parent;
    float volumeDb = 0.f;
    /// The volume the group was made with, which a reset returns to.
    float startDb = 0.f;
};

/// How a source or a clip-and-group pair names its bus; reads empty once the mixer is gone.
using AudioMixerGroupRef = Handle<AudioMixerGroup>;

}  // namespace moo
