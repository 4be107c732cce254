#pragma once
// The tuning of the economy, read from content/economy: curves.json (the wallet's and the weapon
// upgrades' curves, the records a first start begins with), coins.json (coin kinds and drop
// patterns), bonuses.json (the four bonuses), chest.json (the reward chest), unlocks.json (the
// skins that start locked and what unlocks them), shop.json (the boosts and the links of the
// settings) and idle.json (the earnings while the game is closed). A bad field is
// logged with its file and path and keeps its default; a missing or broken file keeps the
// defaults of everything it holds.

#include "bonuses/BonusManager.h"
#include "core/WordIDs.h"
#include "economy/EUnlockType.h"
#include "economy/PlayerWallet.h"
#include "economy/WalletMultipliers.h"
#include "economy/WeaponProgressonCurves.h"
#include "platform/core/Curve.h"
#include "platform/core/Math.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace moo {

struct CoinKindTuning {
    std::string name = "Coin";
    int value = 1;
    std::string art = "pickup/coin";
    /// Diameter in world units.
    float size = 0.32f;
    Color labelColor{1.f, 0.86f, 0.3f, 1.f};
};

struct CoinsTuning {
    std::vector<CoinKindTuning> kinds{CoinKindTuning{}};
    /// Each pattern lists coin kinds by index.
    std::vector<std::vector<int>> drops{{0}};
    float velocityX = 0.2f;
    float verticalForce = 0.2f;
    float reachCounterTime = 2.f;
    float gravityScale = 1.f;
    float bounciness = 0.4f;
};

struct BonusTuning {
    BonusManager::EBonusType kind = BonusManager::EBonusType::CoinPack;
    std::string art = "pickup/coin_pack";
    /// Seconds the effect lasts (timed kinds).
    float duration = 6.f;
    /// Coins of the coin pack.
    int extraCoins = 25;
    /// Weight in the random choice by level.
    Curve probability = Curve::Constant(1.f);
};

struct ChestTuning {
    std::vector<int> chestPool{5, 10, 15};
    int chestLevelStep = 5;
    float delayShow = 1.f;
};

/// One skin that starts locked. The list's order is the one saved, so entries are only ever added
/// at its end.
struct UnlockableTuning {
    /// The skin: its list ("Cows", "Weapons", "Backgrounds") and its name there.
    std::string itemType;
    std::string itemName;
    EUnlockType type = EUnlockType::Buy;
    /// The goal's threshold; for Buy, the price in coins.
    int value = 0;
    /// The goal text; by default the goal text of the kind.
    WordIDs goal = WordIDs::EmptyID;
    /// The item's description; none: the skin's ability describes it.
    std::optional<WordIDs> itemDescription;
    bool autoSelect = false;
    /// The level to reach before the item can be had; -1 for none.
    int unlockOnLevel = -1;
};

/// A boost button: its price in gems and the upgrade levels it adds at once.
struct BoostTuning {
    int gems = 10;
    int steps = 5;
};

struct ShopTuning {
    BoostTuning damageBoost;
    BoostTuning fireRateBoost;
    /// The gems a revive costs when no heart is left.
    int reviveGems = 25;
    /// The settings' links; only http and https addresses are ever opened.
    std::string termsLink = "https://moobarrage.example/terms";
    std::string privacyLink = "https://moobarrage.example/privacy";
};

/// Earnings while the game is closed: minutes and coins of the idle system.
struct IdleTuning {
    float minUnusedApp = 5.f;
    float maxUnusedTime = 485.f;
    int maxGainableCoins = 10;
    float idleStepTime = 20.f;
};

struct EconomyTuning {
    WalletMultipliers wallet;
    WeaponProgressonCurves progression;
    PlayerWallet startWallet;
    CoinsTuning coins;
    std::vector<BonusTuning> bonuses;
    ChestTuning chest;
    std::vector<UnlockableTuning> unlockables;
    ShopTuning shop;
    IdleTuning idle;

    /// Reads the files of a folder; never fails.
    static EconomyTuning Load(const std::filesystem::path& folder);
    /// The game's tuning from content/economy, read once per run.
    static const EconomyTuning& Shared();
};

}  // namespace moo
