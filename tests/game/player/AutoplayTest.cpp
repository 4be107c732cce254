#include "PlayerFixture.h"

#include "economy/EconomyTuning.h"
#include "orbs/OrbBehaviour.h"
#include "platform/core/Layers.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tools/AutoplayPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace moo::test {
namespace {

class AutoplayTest : public PlayerFixture {
protected:
    /// Frames with the bot's hand on the controls until the phase is one of `phases`.
    bool PlayUntil(EGameState phases, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (Overlaps(manager->CurrentPhase(), phases)) return true;
            bot.Step();
            Frame();
            mostOrbs = std::max(mostOrbs, scene->FindObjectsOfType<OrbBehaviour>().size());
        }
        return Overlaps(manager->CurrentPhase(), phases);
    }

    AutoplayPlayer bot;
    std::size_t mostOrbs = 0;
};

TEST_F(AutoplayTest, WatchesTheOrbsAsTheyComeAndGoWithoutWalkingTheScene) {
    BuildLevelScene(1);
    ASSERT_TRUE(PlayUntil(EGameState::Gameplay, 120));
    std::size_t most = 0;
    for (int i = 0; i < 60 * 40 && manager->CurrentPhase() == EGameState::Gameplay; ++i) {
        bot.Step();
        Frame();
        const std::size_t inScene = scene->FindObjectsOfType<OrbBehaviour>(true).size();
        ASSERT_EQ(bot.WatchedOrbs(), inScene) << "frame " << i;
        most = std::max(most, inScene);
    }
    EXPECT_GE(most, 2u) << "orbs came and split while it watched";
    ASSERT_TRUE(PlayUntil(EGameState::MainMenu, 60 * 150));
    EXPECT_EQ(bot.WatchedOrbs(), 0u) << "every orb it watched is gone from its list";
}

TEST_F(AutoplayTest, WinsTheFirstLevelWithoutUpgradesAndGoesOnToTheNext) {
    BuildLevelScene(1);
    ASSERT_TRUE(PlayUntil(EGameState::Gameplay, 120)) << "it starts a Normal game from the menu";
    Frame();
    ASSERT_EQ(shoot->Damage(), 2);
    ASSERT_EQ(shoot->CurrentBPS(), 5);
    ASSERT_TRUE(PlayUntil(EGameState::EndGame | EGameState::GameLost, 60 * 150)) << "the level never ended";
    EXPECT_EQ(manager->CurrentPhase(), EGameState::EndGame) << "lost the first level";
    EXPECT_GE(mostOrbs, 2u) << "orbs came, split and were shot down";
    EXPECT_TRUE(PlayUntil(EGameState::MainMenu, 120));
    EXPECT_EQ(progression->NormalLevel(), 2) << "it took the win and advanced";
    EXPECT_TRUE(scene->FindObjectsOfType<OrbBehaviour>().empty());
}

TEST_F(AutoplayTest, ShootsWhatItCanKillInTimeAndStepsAsideFromWhatItCannot) {
    StartPlaying();
    struct Case {
        int hp;
        bool underIt;
    };
    for (const Case c : {Case{1, true}, Case{5000, false}}) {
        SceneObject* orb = scene->CreateObject("Orb");
        orb->SetLayer(Layers::NameToLayer("Orb"));
        orb->transform.SetPosition({0.3f, 3.f, 0.f});
        orb->AddComponent<Rigidbody2D>([](Rigidbody2D& b) { b.SetGravityScale(0.3f); });
        orb->AddComponent<CircleCollider2D>([](CircleCollider2D& col) { col.SetRadius(0.4f); });
        orb->AddComponent<OrbBehaviour>()->SetHp(c.hp);
        Frames(35);  // grown to its full size
        bot.Step();
        if (c.underIt)
            EXPECT_NEAR(bot.AimX(), orb->transform.Position().x, 0.05f) << "hp " << c.hp;
        else
            EXPECT_GE(std::abs(bot.AimX() - 0.3f), 0.4f + 0.45f) << "hp " << c.hp;
        scene->Destroy(orb);
        Frame();
    }
}

TEST_F(AutoplayTest, AnOrbWithNonFiniteMotionIsLeftOutAndTheOthersStillSteer) {
    StartPlaying();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<SceneObject*> orbs;
    for (const Vector2 velocity : {Vector2{0.f, nan}, Vector2{inf, -1.f}, Vector2{0.f, 0.f}}) {
        SceneObject* orb = scene->CreateObject("Orb");
        orb->SetLayer(Layers::NameToLayer("Orb"));
        orb->transform.SetPosition({velocity.x == 0.f && velocity.y == 0.f ? 0.3f : -1.5f, 3.f, 0.f});
        orb->AddComponent<Rigidbody2D>([](Rigidbody2D& b) { b.SetGravityScale(0.3f); });
        orb->AddComponent<CircleCollider2D>([](CircleCollider2D& col) { col.SetRadius(0.4f); });
        orb->AddComponent<OrbBehaviour>()->SetHp(1);
        orbs.push_back(orb);
    }
    Frames(35);  // grown to their full size
    orbs[0]->GetComponent<Rigidbody2D>()->SetVelocity({0.f, nan});
    orbs[1]->GetComponent<Rigidbody2D>()->SetVelocity({inf, -1.f});
    bot.Step();  // must return
    EXPECT_TRUE(std::isfinite(bot.AimX()));
    EXPECT_NEAR(bot.AimX(), orbs[2]->transform.Position().x, 0.05f) << "it still goes for the orb it can read";
}

TEST_F(AutoplayTest, InTheMenuItSpendsByItsRuleBeforeItPlays) {
    BuildLevelScene(1);
    bot.framesBeforeAction = 1;
    // The coins of the first damage and fire-rate levels, and the gems of a revive and one boost and a bit:
    // the two upgrades first, then one boost once the coins are spent, keeping the revive's gems.
    const ShopTuning& shop = EconomyTuning::Shared().shop;
    const int firstLevels = progression->DamageMultiplierUpgradeCost() + progression->RatioMultiplierUpgradeCost();
    wallet->SetFreeCurrency(firstLevels);
    wallet->SetPremiumCurrency(shop.reviveGems + 2 * shop.damageBoost.gems - 1);
    ASSERT_TRUE(PlayUntil(EGameState::Gameplay, 600));
    EXPECT_EQ(wallet->FreeCurrency(), 0);
    EXPECT_EQ(wallet->PremiumCurrency(), shop.reviveGems + shop.damageBoost.gems - 1);
    EXPECT_EQ(progression->ProgressionData().damageLevel, 1 + shop.damageBoost.steps)
        << "the boost goes to the upgrade that does not lead";
    EXPECT_EQ(progression->ProgressionData().weaponRatioLevel, 1);
}

TEST_F(AutoplayTest, AfterALossItGoesBackToTheMenuWithoutAdvancing) {
    BuildLevelScene(1);
    ASSERT_TRUE(PlayUntil(EGameState::Gameplay, 120));
    manager->ChangeState(EGameState::GameLost);
    EXPECT_TRUE(PlayUntil(EGameState::MainMenu, 120));
    EXPECT_EQ(progression->NormalLevel(), 1);
    EXPECT_FALSE(shoot->IsShooting()) << "the finger is lifted between levels";
}

}  // namespace
}  // namespace moo::test
