#pragma once
// The tuning of the economy, read from content/economy: curves.json (the wallet's and the weapon
// upgrades' curves, the records a first start begins with), coins.json (coin kinds and drop
// patterns), bonuses.json (the four bonuses) and chest.json (the reward chest). A bad field is
// logged with its file and path and keeps its default; a missing or broken file keeps the
// defaults of everything it holds.

#include "bonuses/BonusManager.h"
#include "economy/PlayerWallet.h"
#include "economy/WalletMultipliers.h"
#include "economy/WeaponProgressonCurves.h"
#include "platform/core/Curve.h"
#include "platform/core/Math.h"

#include <filesystem>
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

struct EconomyTuning {
    WalletMultipliers wallet;
    WeaponProgressonCurves progression;
    PlayerWallet startWallet;
    CoinsTuning coins;
    std::vector<BonusTuning> bonuses;
    ChestTuning chest;

    /// Reads the files of a folder; never fails.
    static EconomyTuning Load(const std::filesystem::path& folder);
    /// The game's tuning from content/economy, read once per run.
    static const EconomyTuning& Shared();
};

}  // namespace moo
