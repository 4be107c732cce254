/*
 * Swings the pickup with one endless tween sequence, built paused in Awake, played by OnEnable and
 * paused by Hold on landing or disabling.
 */
#include "bonuses/CompanionDropMovement.h"

#include "platform/core/SceneObject.h"
#include "platform/tween/Tween.h"

namespace moo {

void CompanionDropMovement::Awake() {
    SceneObject* swinging = swing ? swing.Get() : &Object();
    // Starting at +angle makes the loop seamless: with the defaults it goes from 45 to -45 degrees
    // in 1.5 seconds and back in another 1.5, ending where it began.
    swinging->transform.SetLocalEulerAngles({0.f, 0.f, angle});
    sequence = Tween::NewSequence();
    sequence.Append(Tween::LocalRotate(swinging, {0.f, 0.f, -angle}, oscillationTime))
        .Append(Tween::LocalRotate(swinging, {0.f, 0.f, angle}, oscillationTime))
        // Game time: the swing stands still with the game.
        .SetUpdate(false)
        .SetTarget(this)
        .SetLoops(-1);
    sequence.Pause();
    GameStateBehaviour::Awake();
}

void CompanionDropMovement::OnEnable() { sequence.Play(); }

void CompanionDropMovement::OnDisable() { Hold(); }

void CompanionDropMovement::OnCollisionEnter2D(const Collision2D&) { Hold(); }

void CompanionDropMovement::Hold() {
    if (sequence.IsPlaying()) sequence.Pause();
}

}  // namespace moo
