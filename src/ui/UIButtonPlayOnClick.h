#pragma once
// Plays the audio source on its object whenever its button is clicked or its toggle flipped.

#include "platform/core/Component.h"

namespace moo {

class UIButtonPlayOnClick : public Component {
protected:
    void Start() override;

private:
    void Play();
    void PlayToggled(bool /*isOn*/) { Play(); }
};

}  // namespace moo
