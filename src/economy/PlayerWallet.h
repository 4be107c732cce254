#pragma once
// The wallet save record ("wtt.json"): the two bought multiplier levels and the three balances.

#include "platform/storage/SaveRecord.h"

#include <cstdint>

namespace moo {

struct PlayerWallet {
    std::int32_t currentCoinMultiplierLevel = 0;
    std::int32_t currentIdleMultiplierLevel = 0;
    /// Coins.
    std::int32_t freeCurrency = 0;
    /// Gems.
    std::int32_t premiumCurrency = 0;
    /// Hearts.
    std::int32_t extraLives = 0;

    bool operator==(const PlayerWallet&) const = default;
    static constexpr auto Describe() {
        using W = PlayerWallet;
        return DescribeRecord<W>("PlayerWallet", MOO_FIELD(W, currentCoinMultiplierLevel),
                                 MOO_FIELD(W, currentIdleMultiplierLevel), MOO_FIELD(W, freeCurrency),
                                 MOO_FIELD(W, premiumCurrency), MOO_FIELD(W, extraLives));
    }
};

}  // namespace moo
