/*
 * Turns the time since a stored last-seen moment into an offer of coins. A coroutine started with
 * the component evaluates the absence once and from then on stores the current moment every five
 * seconds; pausing and quitting store it too, and a resume evaluates again. The evaluation has to
 * read the old moment before a new one overwrites it, so the periodic record begins only after it.
 */
#include "economy/IdleSystem.h"

#include "core/GameAccess.h"
#include "economy/PlayerPrefInfo.h"
#include "economy/WalletManager.h"
#include "platform/core/Log.h"
#include "platform/storage/StoredSettings.h"

#include <algorithm>
#include <cmath>

namespace moo {
namespace {

/// Single precision, as the amounts are reckoned; anything past the 32-bit range is its top.
int CeilToInt(float value) {
    const float up = std::ceil(value);
    // The negated test also catches NaN, which gives 0. 2147483648 is the first float past the int
    // range, and casting it would be undefined.
    if (!(up < 2147483648.f)) return up > 0.f ? 2147483647 : 0;
    return up < 0.f ? 0 : static_cast<int>(up);
}

}  // namespace

int IdleSystem::IdleAmount(float idleMultiplier, std::uint32_t maxGainableCoins, double absenceMinutes,
                           float minUnusedApp, float maxUnusedTime, float idleStepTime) {
    // Rounded up before the time is applied. With multiplier 1, 300000000 coins and 2-minute
    // steps, 10 minutes give 1500000000; 15 minutes would give 2250000000 and end at 2147483647.
    const int stepCoins = CeilToInt(idleMultiplier * static_cast<float>(maxGainableCoins));
    const double absence = std::min(absenceMinutes, static_cast<double>(maxUnusedTime - minUnusedApp));
    if (!(absence >= minUnusedApp) || !(idleStepTime > 0.f)) return 0;
    return CeilToInt(static_cast<float>(absence) * static_cast<float>(stepCoins) / idleStepTime);
}

void IdleSystem::RecordLastSeen() {
    StoredSettings::SetString(PlayerPrefInfo::IdleDate, PlayerPrefInfo::ToBinDate(now()));
    StoredSettings::Save();
}

double IdleSystem::MinutesAway() const {
    // A first start has no moment stored: no time away.
    if (!StoredSettings::HasKey(PlayerPrefInfo::IdleDate)) return 0.0;
    const std::string stored = StoredSettings::GetString(PlayerPrefInfo::IdleDate);
    const auto lastSeen = PlayerPrefInfo::FromBinDate(stored);
    if (!lastSeen) {
        Log::Warning("{} \"{}\" is no moment; no idle earnings this time", PlayerPrefInfo::IdleDate, stored);
        return 0.0;
    }
    // Fractional minutes, negative when the clock was set back; IdleAmount turns those into 0.
    return std::chrono::duration<double, std::ratio<60>>(now() - *lastSeen).count();
}

int IdleSystem::EvaluateAbsence() {
    const WalletManager* wallet = Game::Wallet();
    const float multiplier = wallet ? wallet->IdleMultiplier() : 1.f;
    const int amount =
        IdleAmount(multiplier, maxGainableCoins, MinutesAway(), minUnusedApp, maxUnusedTime, idleStepTime);
    if (amount <= 0) return 0;
    RecordLastSeen();
    OnIdleEarnings.Invoke(amount);
    return amount;
}

void IdleSystem::Start() { recording = StartCoroutine(CoRecordLastSeen()); }

Routine IdleSystem::CoRecordLastSeen() {
    co_await WaitRealtime{0.2f};
    EvaluateAbsence();
    // Never more than a few seconds stale, even when the game is killed without a pause notice.
    while (true) {
        co_await WaitRealtime{5.f};
        RecordLastSeen();
    }
}

void IdleSystem::OnApplicationPause(bool paused) {
    if (paused)
        RecordLastSeen();
    else
        EvaluateAbsence();
}

void IdleSystem::OnApplicationQuit() { RecordLastSeen(); }

}  // namespace moo
