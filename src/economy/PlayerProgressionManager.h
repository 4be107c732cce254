#pragma once
// The player's long-term progress: Normal and Endless levels, upgrades, lifetime counters.

#include "economy/PlayerProgression.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace moo {

class PlayerProgressionManager : public Component {
public:
    Event<int> OnWin;
    Event<int> OnLost;

    const PlayerProgression& ProgressionData() const { return playerProgression; }
    void SetProgressionData(const PlayerProgression& data) { playerProgression = data; }
    /// The level counter of the current game mode.
    int CurrentLevel() const;
    void SetCurrentLevel(int level);
    int NormalLevel() const { return playerProgression.normalLevel; }

    void NextLevel();
    /// Starts an Endless run at the first Endless level.
    void ResetLevel();
    /// Counts destroyed orbs toward the lifetime statistics. (Minimal for now: the full progression adds
    /// the trophy updates.)
    void AddDestroyedOrb(int count) { playerProgression.destroyedOrbs += count; }

    /// Raised with the new multiplier when an upgrade changes it.
    Event<float> OnDamageUpdate;
    Event<float> OnRatioUpdate;
    float DamageMultiplier() const { return damageMultiplier; }
    float RatioMultiplier() const { return ratioMultiplier; }
    /// Adds the handler when asked, and calls it at once with the current value when asked.
    template <class T>
    void RegisterOnDamageUpdate(T* target, void (T::*func)(float), bool addAction, bool invokeAction) {
        Register(OnDamageUpdate, damageMultiplier, target, func, addAction, invokeAction);
    }
    template <class T>
    void UnregisterOnDamageUpdate(T* target, void (T::*func)(float)) {
        OnDamageUpdate.Remove(target, func);
    }
    template <class T>
    void RegisterOnRatioUpdate(T* target, void (T::*func)(float), bool addAction, bool invokeAction) {
        Register(OnRatioUpdate, ratioMultiplier, target, func, addAction, invokeAction);
    }
    template <class T>
    void UnregisterOnRatioUpdate(T* target, void (T::*func)(float)) {
        OnRatioUpdate.Remove(target, func);
    }

private:
    bool IsEndless() const;
    template <class T>
    static void Register(Event<float>& event, float current, T* target, void (T::*func)(float), bool addAction,
                         bool invokeAction) {
        if (addAction) event.Add(target, func);
        if (target != nullptr && func != nullptr && invokeAction) (target->*func)(current);
    }

    // The upgrade curves come with the full progression; until then both multipliers stay at 1.
    float damageMultiplier = 1.f;
    float ratioMultiplier = 1.f;

    PlayerProgression playerProgression;
};

}  // namespace moo
