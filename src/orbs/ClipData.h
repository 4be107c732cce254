#pragma once
// An audio clip with the mixer group it plays through.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"

namespace moo {

struct ClipData {
    AudioClipRef clip;
    AudioMixerGroupRef group;
};

}  // namespace moo
