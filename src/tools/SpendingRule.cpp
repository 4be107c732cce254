/*
 * Picks an offer in two passes over the same list, first those with a coin price, then those
 * priced in gems alone, and returns the index of the cheapest affordable one in the first pass
 * that finds any.
 */
#include "tools/SpendingRule.h"

#include <algorithm>

namespace moo {

std::optional<std::size_t> SpendingRule::Choose(const std::vector<Offer>& offers, int coins, int gems, int gemReserve) {
    // With 30 gems and a reserve of 50 this gives 0, not -20, so offers without a gem price still
    // pass the check below.
    const int spareGems = std::max(0, gems - std::max(0, gemReserve));
    std::optional<std::size_t> best;
    // Coin purchases first: the gems then go to what coins cannot buy.
    for (const bool withCoins : {true, false}) {
        for (std::size_t i = 0; i < offers.size(); ++i) {
            const Offer& o = offers[i];
            if (o.coins < 0 || o.gems < 0 || (o.coins == 0 && o.gems == 0)) continue;
            if ((o.coins > 0) != withCoins || o.coins > coins || o.gems > spareGems) continue;
            const Offer* chosen = best ? &offers[*best] : nullptr;
            // Strictly less, so of two equal prices the earlier offer stays.
            if (chosen == nullptr || (withCoins ? o.coins < chosen->coins : o.gems < chosen->gems)) best = i;
        }
        if (best) return best;
    }
    return std::nullopt;
}

}  // namespace moo
