#pragma once
// A companion cow that fights beside the player for the bonus's duration. The companion is made
// from its template on first use and reused; without a template the bonus only plays its call.

#include "bonuses/TemporaryBonus.h"

namespace moo {

class CompanionBonus : public TemporaryBonus {
public:
    Template companionTemplate;
    Handle<AudioSource> minionPlayAudioSource;

    void ActivateBonus() override;
    void DeactivateBonus() override;
    SceneObject* Companion() const { return companion.Get(); }

private:
    Handle<SceneObject> companion;
};

}  // namespace moo
