#include "OrbFixture.h"

#include "bonuses/BonusOrbBehaviour.h"
#include "ui/UIManager.h"

namespace moo::test {
namespace {

struct SaucerSetup {
    std::vector<std::shared_ptr<OrbData>> kinds{};
    float cap = 10.f;
    int maxWeightOnScreen = 100;
    float cooldown = 0.1f;
    bool spawnIfVisible = true;
    std::vector<BonusManager::ForcedBonusData> forced{};
};

class SpawnerTest : public OrbFixture {
protected:
    /// A spawner's list as the game makes them: the bonus-orb kind (never drawn here), then the kind.
    static std::vector<std::shared_ptr<OrbData>> WithBonusKind(const TestOrbKind& setup) {
        return {Kind({.name = "BonusOrb"}, 0.f, 5, true), Kind(setup)};
    }

    void SetUp() override { StartOrbScene(); }

    /// Starts a Normal level with a saucer built to this setup.
    SpawnerBehaviour* StartLevel(const SaucerSetup& setup) {
        manager->spawnerTemplates[0] = Template(
            "Saucer",
            [setup](SceneObject& root) {
                root.AddComponent<SpawnerBehaviour>([&](SpawnerBehaviour& s) {
                    s.orbDatas = setup.kinds;
                    s.spawningWeightCapCurve = Curve::Constant(setup.cap);
                    s.maxWeightOnScreen = setup.maxWeightOnScreen;
                    s.minSpawnCooldown = setup.cooldown;
                    s.maxSpawnCooldown = setup.cooldown;
                    s.spawnIfVisible = setup.spawnIfVisible;
                    s.bonusDatas = setup.forced;
                });
                root.CreateChild("Model")->AddComponent<UFOModelKeeper>();
            },
            Vector3{0.f, 4.f, 0.f});
        manager->StartGame(0);
        return manager->CurrentSpawner();
    }
    int CountNamed(const std::string& name) const {
        int n = 0;
        for (OrbBehaviour* orb : Orbs()) n += orb->Object().Name() == name;
        return n;
    }
};

TEST_F(SpawnerTest, TheBudgetIsTestedBeforeEachSpawn) {
    SpawnerBehaviour* saucer = StartLevel({.kinds = WithBonusKind({.name = "Four", .weight = 4})});
    Seconds(5.f);
    EXPECT_EQ(CountNamed("Four"), 3);
    EXPECT_EQ(saucer->WeightSpawned(), 12);
    EXPECT_FALSE(saucer->HasToSpawn());
    EXPECT_EQ(saucer->WeightOnScreen(), 12);
    EXPECT_EQ(BarMax(), 10);
}

TEST_F(SpawnerTest, TheWeightOnScreenCapHoldsThroughASplit) {
    const Template two = OrbTemplate({.name = "Two", .weight = 2});
    const TestOrbKind four{.name = "Four", .weight = 4, .child = two, .spawnForces = {{-1.f, 1.f}, {1.f, 1.f}}};
    SpawnerBehaviour* saucer = StartLevel({.kinds = WithBonusKind(four), .cap = 100.f, .maxWeightOnScreen = 5});
    Seconds(0.5f);
    MakeOrb(four, 5);
    Seconds(1.5f);  // the saucer makes one more (4 < 5), then 8 blocks it
    EXPECT_EQ(CountNamed("Four"), 2);
    EXPECT_EQ(saucer->WeightSpawned(), 4);
    Orbs().front()->Damage(100);
    EXPECT_EQ(saucer->WeightOnScreen(), 12);  // the children count before the parent is gone
    Frame();
    EXPECT_EQ(saucer->WeightOnScreen(), 8);
    Seconds(1.f);
    EXPECT_EQ(saucer->WeightSpawned(), 4);  // still blocked
}

TEST_F(SpawnerTest, TheLevelIsWonOnlyWhenEveryOrbIsGone) {
    const Template one = OrbTemplate({.name = "One"});
    SpawnerBehaviour* saucer = StartLevel(
        {.kinds = WithBonusKind({.name = "Two", .weight = 2, .child = one, .spawnForces = {{-1.f, 1.f}, {1.f, 1.f}}}),
         .cap = 2.f});
    Seconds(2.f);
    ASSERT_EQ(CountNamed("Two"), 1);
    ASSERT_FALSE(saucer->HasToSpawn());
    Orbs().front()->Damage(100);
    for (int frame = 0; frame < 30; ++frame) {
        EXPECT_GT(saucer->WeightOnScreen(), 0);
        Frame();
    }
    EXPECT_EQ(CountNamed("One"), 2);
    EXPECT_EQ(manager->CurrentPhase(), EGameState::Gameplay);
    Orbs().front()->Damage(100);
    Seconds(0.5f);
    EXPECT_EQ(manager->CurrentPhase(), EGameState::Gameplay);  // one child is left
    Orbs().front()->Damage(100);
    Seconds(0.5f);
    EXPECT_EQ(saucer->WeightOnScreen(), 0);
    EXPECT_EQ(manager->CurrentPhase(), EGameState::EndGame);
}

TEST_F(SpawnerTest, ARefusedBonusKindPassesTheChoiceOnOrSpawnsNothingWhenLast) {
    enum class EList { BonusFirst, BonusLast, NoBonusKind };
    struct Case {
        EList list;
        bool bonusAvailable;
        int chosen;
    };
    // Without a bonus kind the bonus index stays 0, so the first entry is held to the bonus rule.
    const Case cases[] = {{EList::BonusFirst, false, 1}, {EList::BonusFirst, true, 0},   {EList::BonusLast, false, -1},
                          {EList::BonusLast, true, 1},   {EList::NoBonusKind, false, 1}, {EList::NoBonusKind, true, 0}};
    for (const Case& c : cases) {
        BonusManager bonuses;
        if (c.bonusAvailable) bonuses.avaiableBonuses = {BonusEntry(BonusManager::EBonusType::CoinPack)};
        manager->bonus = &bonuses;
        // The first entry always wins the draw; the other has no weight at all.
        auto winner = Kind({.name = "Winner"}, 1.f, 5, c.list != EList::NoBonusKind);
        auto regular = Kind({.name = "Regular"}, 0.f);
        SaucerSetup setup{.cooldown = 1000.f};
        setup.kinds = c.list == EList::BonusLast ? std::vector{regular, winner} : std::vector{winner, regular};
        SpawnerBehaviour* saucer = StartLevel(setup);
        Frame();  // the level routine finds the bonus kind
        EXPECT_EQ(saucer->SpawnEnemy(), c.chosen) << static_cast<int>(c.list) << c.bonusAvailable;
        EXPECT_EQ(saucer->WeightSpawned(), c.chosen < 0 ? 0 : 1);
        manager->BackToMainMenu();
        Frame();
        manager->bonus = nullptr;
    }
}

TEST_F(SpawnerTest, SpawningWaitsWhileTheSaucerIsOutOfView) {
    SpawnerBehaviour* saucer = StartLevel({.kinds = WithBonusKind({.name = "One"}), .cooldown = 0.05f});
    Seconds(1.5f);  // past the forced companion's delays
    // The view is 5.625 wide: inside means |x| < 2.8125 + 0.5.
    const std::pair<float, bool> cases[] = {{3.4f, false}, {-3.4f, false}, {3.2f, true}, {0.f, true}};
    for (auto [x, spawns] : cases) {
        saucer->Object().transform.SetPosition({x, 4.f, 0.f});
        EXPECT_EQ(saucer->IsInScreen(), spawns) << x;
        const int before = saucer->WeightSpawned();
        for (int i = 0; i < 10; ++i) {
            saucer->Object().transform.SetPosition({x, 4.f, 0.f});
            Frame();
        }
        EXPECT_EQ(saucer->WeightSpawned() > before, spawns) << x;
    }
    saucer->spawnIfVisible = false;
    saucer->Object().transform.SetPosition({30.f, 4.f, 0.f});
    EXPECT_TRUE(saucer->IsInScreen());
}

TEST_F(SpawnerTest, ForcedBonusesComeOnTheirLevelWithTheirKind) {
    using E = BonusManager::EBonusType;
    struct Case {
        std::vector<BonusManager::ForcedBonusData> forced;
        std::vector<E> carried;  // by the bonus orbs, in order
    };
    // Level 1: the companion first (a run's first level), then the first forced entry of the level
    // once the list is sorted by level, if that bonus is available.
    const Case cases[] = {{{{E::Invincibility, 2}, {E::Piercing, 1}}, {E::Companion, E::Piercing}},
                          {{{E::Piercing, 3}, {E::CoinPack, 1}}, {E::Companion}},
                          {{{E::Piercing, 2}}, {E::Companion}}};
    for (const Case& c : cases) {
        BonusManager bonuses;
        bonuses.avaiableBonuses = {BonusEntry(E::Companion), BonusEntry(E::Piercing)};
        manager->bonus = &bonuses;
        const auto bonusKind = Kind({.name = "BonusOrb", .carriesBonus = true}, 0.f, 5, true);
        StartLevel({.kinds = {Kind({.name = "Regular"}, 1.f), bonusKind}, .cooldown = 1000.f, .forced = c.forced});
        Seconds(0.2f);
        EXPECT_TRUE(Orbs().empty());  // the companion comes 0.3 s in
        Seconds(3.f);
        std::vector<E> carried;
        for (OrbBehaviour* orb : Orbs()) carried.push_back(orb->GetComponent<BonusOrbBehaviour>()->ForcedBonusType());
        EXPECT_EQ(carried, c.carried);
        manager->BackToMainMenu();
        Frame();
        manager->bonus = nullptr;
    }
}

}  // namespace
}  // namespace moo::test
