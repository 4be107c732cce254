#pragma once
// The wallet's curves: the end-of-level coin multiplier by game level (and on a Normal boss level,
// which holds no budget of orbs to pay for it), and the coin and idle multipliers with their prices
// by upgrade level.

#include "platform/core/Curve.h"

namespace moo {

struct WalletMultipliers {
    Curve coinMultiplierLevelCurve = Curve::Constant(1.f);
    /// The end-of-level coin multiplier is this many times larger on a Normal boss level.
    float bossLevelCoinMultiplier = 1.f;
    Curve coinMultiplierCurve = Curve::Linear(0.f, 1.f, 100.f, 11.f);
    Curve coinMultiplierCostCurve = Curve::Linear(1.f, 60.f, 100.f, 60000.f);
    Curve idleMultiplierCurve = Curve::Linear(0.f, 1.f, 100.f, 11.f);
    Curve idleMultiplierCostCurve = Curve::Linear(1.f, 60.f, 100.f, 60000.f);
};

}  // namespace moo
