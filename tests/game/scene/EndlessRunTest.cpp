// An Endless run through a boss: every saucer counts exactly the orbs it spawned, so the orbs a
// boss leaves behind never lower the next level's weight, and each level ends only once its own
// orbs are gone.

#include "bonuses/BonusOrbBehaviour.h"
#include "economy/PlayerProgressionManager.h"
#include "orbs/BossHealth.h"
#include "orbs/OrbBehaviour.h"
#include "orbs/SpawnerBehaviour.h"
#include "player/PlayerInvincibility.h"

#include "PlayedGameTest.h"

#include <algorithm>
#include <vector>

namespace moo::test {
namespace {

class EndlessRunTest : public PlayedGameTest {
protected:
    EndlessRunTest() : PlayedGameTest(5) {}

    /// The orbs alive; the bonus orbs too when asked (Endless keeps them from one level to the next).
    std::vector<OrbBehaviour*> OrbsInPlay(bool withBonusOrbs = false) {
        std::vector<OrbBehaviour*> orbs;
        for (OrbBehaviour* orb : TheScene().FindObjectsOfType<OrbBehaviour>())
            if ((withBonusOrbs || orb->GetComponent<BonusOrbBehaviour>() == nullptr) && orb->Hp() > 0)
                orbs.push_back(orb);
        return orbs;
    }
    /// One frame, watching the saucer's count of the weight on screen.
    void Frame() {
        App().RunFrame();
        if (SpawnerBehaviour* saucer = Manager().CurrentSpawner())
            lowestWeight = std::min(lowestWeight, saucer->WeightOnScreen());
    }
    /// Shoots every orb down the moment it is there, until the level has changed.
    void ClearLevel() {
        const int level = Manager().CurrentLevel();
        for (int frame = 0; frame < 120 * 60 && Manager().CurrentLevel() == level; ++frame) {
            for (OrbBehaviour* orb : OrbsInPlay(true)) orb->Damage(orb->Hp());
            Frame();
        }
        ASSERT_NE(Manager().CurrentLevel(), level) << "Endless level " << level << " never ended";
    }

    int lowestWeight = 0;
};

TEST_F(EndlessRunTest, TheOrbsABossLeavesDoNotCountOnTheNextSaucerAndEachLevelEndsWithNoneLeft) {
    ASSERT_TRUE(FramesUntil([&] { return Phase() == EGameState::MainMenu; }, 5.f));
    PlayerProgressionManager* progression = Manager().PlayerProgression();
    progression->ForceNormalLevel(112);  // Endless starts at level 9, before the boss of level 10
    std::vector<int> orbsLeftAtTheEnd;
    progression->OnWin.Add([&](int) { orbsLeftAtTheEnd.push_back(static_cast<int>(OrbsInPlay().size())); });
    Manager().StartGame(static_cast<int>(GameManager::EGameMode::Endless));
    CloseExplanations();
    TheScene().FindWithTag("Player")->GetComponent<PlayerInvincibility>()->ActiveInvincibility(1000.f);
    ASSERT_EQ(Manager().CurrentLevel(), 9);

    ClearLevel();
    ASSERT_TRUE(Manager().IsBossLevel());
    // The boss dies with orbs of its own on the field; their children stay there through the fade.
    ASSERT_TRUE(FramesUntil([&] { return OrbsInPlay().size() >= 2; }, 30.f));
    auto* boss = TheScene().FindObjectsOfType<BossHealth>().front();
    boss->Damage(boss->Hp());
    Frame();
    const std::size_t leftByTheBoss = OrbsInPlay().size();
    EXPECT_GE(leftByTheBoss, 2u);
    ASSERT_TRUE(FramesUntil([&] { return Manager().CurrentLevel() == 11; }, 3.f));
    for (int frame = 0; frame < 10; ++frame) Frame();
    EXPECT_GE(Manager().CurrentSpawner()->WeightOnScreen(), 0);

    ClearLevel();
    ClearLevel();
    EXPECT_GE(lowestWeight, 0);
    ASSERT_EQ(orbsLeftAtTheEnd.size(), 4u);
    EXPECT_EQ(orbsLeftAtTheEnd[1], static_cast<int>(leftByTheBoss)) << "the boss's leftovers are cleared by the reset";
    for (const std::size_t level : {0u, 2u, 3u}) EXPECT_EQ(orbsLeftAtTheEnd[level], 0) << "level " << 9 + level;
}

}  // namespace
}  // namespace moo::test
