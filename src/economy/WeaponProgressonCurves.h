#pragma once
// The curves of the two weapon upgrades: multiplier and price by upgrade level.

#include "platform/core/Curve.h"

namespace moo {

struct WeaponProgressonCurves {
    Curve damageMultiplierCurve = Curve::Linear(0.f, 1.f, 100.f, 26.f);
    Curve damageMultiplierCostCurve = Curve::Linear(1.f, 40.f, 100.f, 40000.f);
    Curve weaponRatioCurve = Curve::Linear(0.f, 1.f, 100.f, 6.f);
    Curve weaponRatioCostCurve = Curve::Linear(1.f, 40.f, 100.f, 40000.f);
};

}  // namespace moo
