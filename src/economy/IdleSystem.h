#pragma once
// Coins earned while the game is closed. The moment the game was last seen running is kept under
// "IdleDate"; when the game starts or comes back to the foreground the time away is turned into
// coins through the wallet's idle multiplier and offered to the interface, whose popup pays them.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

#include <chrono>
#include <cstdint>
#include <functional>

namespace moo {

class IdleSystem : public Component {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // Scene configuration (content/economy/idle.json).
    /// Minutes: the shortest absence that earns anything.
    float minUnusedApp = 5.f;
    /// Minutes: the counted absence stops at maxUnusedTime - minUnusedApp.
    float maxUnusedTime = 30000.f;
    /// Coins of one idle step before the idle multiplier.
    std::uint32_t maxGainableCoins = 300000000;
    /// Minutes of one idle step.
    float idleStepTime = 2.f;
    /// The wall clock; tests set another.
    Clock now = [] { return std::chrono::system_clock::now(); };

    /// Coins offered for an absence: what the interface's popup pays.
    Event<int> OnIdleEarnings;

    /// The coins of an absence in minutes (0: nothing offered). Below minUnusedApp (a clock set back
    /// included) nothing; beyond the cap as much as the cap; an amount past the 32-bit range as its top.
    static int IdleAmount(float idleMultiplier, std::uint32_t maxGainableCoins, double absenceMinutes,
                          float minUnusedApp, float maxUnusedTime, float idleStepTime);

    /// Stores now as the last-seen moment and flushes the stored settings.
    void RecordLastSeen();
    /// The minutes since the last-seen moment (0 when none is stored or it cannot be read).
    double MinutesAway() const;
    /// Offers the coins of the absence, if any, and returns them. An offer moves the last-seen moment
    /// to now at once, so that a game killed before its next record cannot offer the same absence again.
    int EvaluateAbsence();

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    Routine CoRecordLastSeen();

    RoutineHandle recording;
};

}  // namespace moo
