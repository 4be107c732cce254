#pragma once
// A bonus whose effect lasts a while. When it ends, the bonus waits (invisible) for its sound to
// finish before it goes back to the pool. A scene reset outside Endless mode ends it at once;
// from one Endless level to the next it keeps running.

#include "bonuses/DropBonus.h"
#include "platform/core/Routine.h"

namespace moo {

class TemporaryBonus : public DropBonus {
public:
    /// Seconds of scaled time the effect lasts.
    float duration = 5.f;
    /// Plays when the effect ends; optional.
    Handle<AudioSource> disableAudioSource;

    void Reset() override;
    void PickUp() override;
    void ActivateBonus() override {}
    /// Each kind undoes its effect first, then calls this.
    virtual void DeactivateBonus();
    bool EffectRunning() const { return runningRoutine.IsRunning(); }

protected:
    /// Ends what is pending at once: the delayed return returns now, a running effect ends now.
    void StopRunningRoutine();

private:
    Routine CoExpire();
    Routine CoReturnDelayed(float seconds);

    RoutineHandle runningRoutine;
    RoutineHandle returnDelayed;
};

}  // namespace moo
