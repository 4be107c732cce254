#pragma once
// The built-in player's rule for spending between levels. Of the things on offer it buys the one
// with the lowest coin price that both balances cover, keeping back the gems of one revive; only when
// no coin purchase is left does it spend gems alone (the boosts), the cheaper first. Every offer
// counts: the two weapon upgrades, the coin multiplier, the chosen weapon's and cow's upgrade tracks
// and the skins for sale, so that the cheap ones keep pace while the weapon upgrades climb.

#include <cstddef>
#include <optional>
#include <vector>

namespace moo {

struct SpendingRule {
    enum class EOffer {
        DamageUpgrade,
        RateUpgrade,
        CoinMultiplier,
        WeaponTrack,
        WeaponAbility,
        CowAbility,
        Skin,
        Boost
    };
    struct Offer {
        EOffer kind = EOffer::DamageUpgrade;
        int coins = 0;
        int gems = 0;
        /// Which skin or which boost, for the caller.
        int index = 0;
    };

    /// The offer to buy now, or none. An offer priced 0 in both currencies is not for sale.
    static std::optional<std::size_t> Choose(const std::vector<Offer>& offers, int coins, int gems, int gemReserve);
};

}  // namespace moo
