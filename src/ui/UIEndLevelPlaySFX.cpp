/*
 * Starts the assigned audio source, if any, whenever it is enabled.
 */
#include "ui/UIEndLevelPlaySFX.h"

#include "platform/audio/AudioSource.h"

namespace moo {

void UIEndLevelPlaySFX::OnEnable() {
    if (AudioSource* source = audioSource.Get()) source->Play();
}

}  // namespace moo
