#pragma once
// The pool of bonuses that can be handed out. A bonus handed out leaves the pool and comes back
// only when its effect has ended, so a kind with one entry is never active twice at once. At first
// every entry is a template with its weight curve; a returned bonus is listed as its live object
// with weight 1 at every level.

#include "platform/core/Curve.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Template.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace moo {

class SceneObject;

struct BonusManager {
    enum class EBonusType : std::int32_t { Null = 0, CoinPack = 1, Piercing = 2, Invincibility = 3, Companion = 4 };
    static std::string_view ToString(EBonusType type);

    /// A bonus the spawner drops on a given level.
    struct ForcedBonusData {
        EBonusType bonusType = EBonusType::Null;
        int level = 0;
        EBonusType BonusType() const { return bonusType; }
        int Level() const { return level; }
        static bool ComparerPerLevel(const ForcedBonusData& a, const ForcedBonusData& b) { return a.level < b.level; }
    };

    /// One entry of the pool: a template, or a live bonus object that has come back.
    struct BonusData {
        /// The kind; read from the live object's bonus when not given.
        EBonusType bonusType = EBonusType::Null;
        bool instantiated = false;
        Template bonusTemplate;
        Handle<SceneObject> bonusObject;
        /// "Level x Probability"
        Curve randomSpawnProbabilityCurve = Curve::Constant(1.f);

        EBonusType BonusType() const;
        /// The weight at the current level.
        float RandomSpawnProbability() const;
        /// Entries are equal when their kinds are.
        bool operator==(const BonusData& other) const { return BonusType() == other.BonusType(); }
    };

    std::vector<BonusData> avaiableBonuses;
    /// Raised with the kind of every bonus handed out.
    Event<EBonusType> OnSpawnEvent;

    int AvaiableBonuses() const { return static_cast<int>(avaiableBonuses.size()); }
    bool IsAvaiableBonus(EBonusType type) const;
    /// An entry by weight at the current level, or null when the pool is empty or weighs nothing.
    const BonusData* SelectRandomBonus() const;
    /// Hands out a bonus of the kind (a random one for Null), inactive; null when none is listed.
    SceneObject* InstantiateBonus(EBonusType bonusType);
    /// Lists a bonus object again (once), deactivated.
    void AddAvaiableBonus(SceneObject& instantiatedBonus);
};

}  // namespace moo
