#pragma once
// A skin's upgradeable abilities, shared by every button, panel and gameplay component that shows
// or reads it. Two tracks: the weapon-damage track (its weapon level) and the ability track (its
// ability level, which sets the skin's effect values through curves). Each has a maximum and
// prices in both currencies; both levels live in the stored settings ("Weapon_" and "Ability_"
// followed by the asset's name).

#include "core/WordIDs.h"
#include "platform/core/Curve.h"

#include <string>

namespace moo {

class AbilitiesComponent {
public:
    virtual ~AbilitiesComponent() = default;

    /// The asset's name: its file name without extension.
    std::string assetName;
    /// The name shown: a text identifier (in content) is shown in the current language.
    std::string skinName;
    WordIDs description = WordIDs::Ability_NoneID;
    int weaponLevel = 0;
    int maxWeaponLevel = 0;
    Curve weaponUpFreeCost;
    Curve weaponUpPremiumCost;
    /// Damage bonus by weapon level.
    Curve damage;
    int abilityLevel = 0;
    int maxAbilityLevel = 0;
    Curve abilityUpFreeCost;
    Curve abilityUpPremiumCost;

    std::string AbilitiyName() const;
    std::string Description() const { return Localize(description); }
    int MaxAbilityLevel() const { return maxAbilityLevel; }
    int CurrentAbilityLevel() const { return abilityLevel; }
    int MaxWeaponLevel() const { return maxWeaponLevel; }
    int CurrentWeaponLevel() const { return weaponLevel; }
    /// Prices of the next level; 0 at the maximum.
    int AbilityUpNextFreeCost() const { return NextCost(abilityUpFreeCost, abilityLevel, maxAbilityLevel); }
    int AbilityUpNextPremiumCost() const { return NextCost(abilityUpPremiumCost, abilityLevel, maxAbilityLevel); }
    int WeaponUpNextFreeCost() const { return NextCost(weaponUpFreeCost, weaponLevel, maxWeaponLevel); }
    int WeaponUpNextPremiumCost() const { return NextCost(weaponUpPremiumCost, weaponLevel, maxWeaponLevel); }
    /// The weapon's own damage bonus, never below 1.
    float Damage() const;

    /// Both levels from the stored settings, 0 when missing.
    void SetStartLevel();
    /// One level more on the track, stored; false (nothing changes) at or past the maximum.
    bool IncreaseAbilityLevel();
    bool IncreaseWeaponLevel();
    /// Both levels back to 0, in memory and in the stored settings.
    void ResetSave();

    /// The start of every asset of a list: stored levels, or back to 0 with resetSave.
    template <class List>
    static void StartLevels(const List& assets, bool resetSave) {
        for (AbilitiesComponent* asset : assets) {
            if (resetSave)
                asset->ResetSave();
            else
                asset->SetStartLevel();
        }
    }

    std::string AbilityKey() const { return "Ability_" + assetName; }
    std::string WeaponKey() const { return "Weapon_" + assetName; }

protected:
    /// A curve at the ability level.
    float AtAbility(const Curve& curve) const { return curve.Evaluate(static_cast<float>(abilityLevel)); }
    /// Values below 1 give 0.
    static float CutBelowOne(float value) { return value < 1.f ? 0.f : value; }
    /// 0 below 1, otherwise exactly 1.
    static float ZeroOrOne(float value) { return value < 1.f ? 0.f : 1.f; }

private:
    static int NextCost(const Curve& curve, int level, int maxLevel);
};

}  // namespace moo
