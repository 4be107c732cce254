/*
 * Feeds a table of offer lists and balances to SpendingRule::Choose and checks which position in
 * the list comes back. Offers with a coin price compete first, on coins; boosts priced in gems
 * alone are taken only when no coin offer can be paid. The rows are independent of each other.
 */
#include "tools/SpendingRule.h"

#include <gtest/gtest.h>

namespace moo::test {
namespace {

using EOffer = SpendingRule::EOffer;

// The expected result is a zero-based index into offers, not an offer kind; nullopt means nothing
// is bought.
struct Case {
    const char* what;
    std::vector<SpendingRule::Offer> offers;
    int coins;
    int gems;
    int reserve;
    std::optional<std::size_t> chosen;
};

TEST(SpendingRuleTest, TheCheapestCoinPurchaseFirstThenGemsAboveTheReserve) {
    // In the weapon track rows, 26 gems over a reserve of 25 leave 1 for a price of 2, so the
    // dearer ability wins; 27 leave 2 and the track is bought.
    const std::vector<Case> cases = {
        {"the cheaper upgrade", {{EOffer::DamageUpgrade, 45}, {EOffer::RateUpgrade, 30}}, 100, 0, 25, 1},
        {"an equal price keeps the list's order",
         {{EOffer::DamageUpgrade, 30}, {EOffer::RateUpgrade, 30}},
         30,
         0,
         25,
         0},
        {"a skin cheaper than the upgrades", {{EOffer::DamageUpgrade, 500}, {EOffer::Skin, 400, 0, 4}}, 450, 0, 25, 1},
        {"nothing it can pay", {{EOffer::DamageUpgrade, 45}, {EOffer::CoinMultiplier, 80}}, 44, 0, 25, std::nullopt},
        {"an exhausted upgrade (price 0) is not for sale",
         {{EOffer::DamageUpgrade, 0}, {EOffer::RateUpgrade, 60}},
         100,
         0,
         25,
         1},
        {"a track's gem part comes from above the reserve",
         {{EOffer::WeaponTrack, 200, 2}, {EOffer::CowAbility, 300, 0}},
         1000,
         26,
         25,
         1},
        {"and is bought once the gems cover it",
         {{EOffer::WeaponTrack, 200, 2}, {EOffer::CowAbility, 300, 0}},
         1000,
         27,
         25,
         0},
        {"coins first: a boost waits while a coin purchase is left",
         {{EOffer::DamageUpgrade, 30}, {EOffer::Boost, 0, 10, 0}},
         30,
         100,
         25,
         0},
        {"a boost once the coins are spent", {{EOffer::DamageUpgrade, 30}, {EOffer::Boost, 0, 10, 0}}, 29, 35, 25, 1},
        {"the revive's gems are kept", {{EOffer::Boost, 0, 10, 0}}, 0, 34, 25, std::nullopt},
        {"the cheaper boost", {{EOffer::Boost, 0, 20, 0}, {EOffer::Boost, 0, 15, 1}}, 0, 60, 25, 1},
        {"a negative reserve counts as none", {{EOffer::Boost, 0, 10, 0}}, 0, 10, -5, 0},
    };
    // EXPECT keeps the loop going after a mismatch, and the row's label tells which one failed.
    for (const Case& c : cases)
        EXPECT_EQ(SpendingRule::Choose(c.offers, c.coins, c.gems, c.reserve), c.chosen) << c.what;
}

}  // namespace
}  // namespace moo::test
