/*
 * Drives a whole game manager through its runs and checks levels, saucers, phases and what is left
 * behind. Each case builds the small scene with StartGameScene, whose first frame applies the
 * start phase, and then starts a run with StartGame, where 0 is Normal and 1 is Endless.
 * NextLevelEndless only begins a fade of one real second; the level and the saucer change after
 * it, so the cases step frames before they look. Several cases act inside that second, with a
 * pause, a return to the menu or a new run, to pin down what a pending change of level may still
 * do.
 */
#include "GameFlowFixture.h"

#include "bonuses/BonusOrbBehaviour.h"
#include "core/PauseTimeScaler.h"
#include "orbs/OrbBehaviour.h"
#include "platform/core/Time.h"
#include "platform/storage/StoredSettings.h"

namespace moo::test {
namespace {

// Adds orbs and a wait for the next saucer to the game scene. The bonus pool is a member here, and
// the manager is pointed at it only when a bonus orb is asked for.
class GameManagerTest : public GameFlowFixture {
protected:
    void AddOrb(bool bonus) {
        SceneObject* o = scene->CreateObject(bonus ? "bonusOrb" : "orb");
        if (!bonus) {
            o->AddComponent<OrbBehaviour>();
            return;
        }
        // A bonus orb takes its bonus from the pool when it first runs.
        bonuses.avaiableBonuses.push_back(BonusEntry(BonusManager::EBonusType::CoinPack));
        // The manager must know the pool before the orb first runs. The entry was added just
        // above, so the orb finds a bonus to take.
        manager->bonus = &bonuses;
        o->AddComponent<BonusOrbBehaviour>();
    }
    BonusManager bonuses;
    // Bonus orbs are counted too, so one plain and one bonus orb make 2.
    std::size_t OrbCount() const { return scene->FindObjectsOfType<OrbBehaviour>().size(); }
    /// Steps until the game manager has made a new saucer, which has not run yet (its first run draws
    /// a new speed).
    void StepUntilNewSaucer(int maxFrames = 120) {
        // A new saucer is recognised by its address. Stopping in the very frame it appears lets a
        // case read the pose and speed it was given before its own first run changes them. After
        // maxFrames the wait ends without a failure, and the checks that follow tell.
        const SpawnerBehaviour* old = manager->CurrentSpawner();
        for (int i = 0; i < maxFrames && manager->CurrentSpawner() == old; ++i) StepFrame();
    }
};

TEST_F(GameManagerTest, StageAndBossArithmetic) {
    StartGameScene();
    struct Case {
        int level;
        int stage;
        bool boss;
        bool newStage;
    };
    // With ten levels to a stage, the stage is (level - 1) / 10 in whole numbers: 10 gives 0 and
    // 11 gives 1. Multiples of ten are boss levels, and the level after each one opens a new
    // stage. Level 0 is neither, although it divides by ten.
    const Case cases[] = {{1, 0, false, true},  {9, 0, false, false}, {10, 0, true, false}, {11, 1, false, true},
                          {20, 1, true, false}, {21, 2, false, true}, {0, 0, false, false}};
    for (const Case& c : cases) {
        SetNormalLevel(c.level);
        EXPECT_EQ(manager->GetCurrentStage(), c.stage) << c.level;
        EXPECT_EQ(manager->IsBossLevel(), c.boss) << c.level;
        EXPECT_EQ(manager->IsNewStage(), c.newStage) << c.level;
    }
    // The way back from stage to level: 3 * 10 + 1 = 31.
    EXPECT_EQ(manager->StageToInitialLevel(3), 31);
    manager->SetStageLength(1);
    SetNormalLevel(5);
    EXPECT_FALSE(manager->IsNewStage());  // never with one level per stage
    EXPECT_TRUE(manager->IsBossLevel());
    manager->SetStageLength(0);  // refused: all stage arithmetic divides by it
    EXPECT_EQ(manager->StageLength(), 1);
}

TEST_F(GameManagerTest, FirstEndlessLevelRoundsHalvesToEven) {
    StartGameScene();
    // The values follow (level - 100) * 0.75, never below 1. Level 102 gives 1.5 and so 2, 106
    // gives 4.5 and so 4, and 150 gives 37.5 and so 38. Levels 50 and 100 are lifted to 1.
    const std::pair<int, int> cases[] = {{100, 1}, {50, 1}, {102, 2}, {106, 4}, {140, 30}, {150, 38}};
    for (auto [normal, first] : cases) {
        SetNormalLevel(normal);
        EXPECT_EQ(manager->FirstEndlessLevel(), first) << normal;
    }
}

TEST_F(GameManagerTest, StartingEndlessBeginsAtTheDerivedLevelWithItsSaucer) {
    StartGameScene(150);
    int modeEvents = 0;
    manager->OnChangeGameMode.Add([&](GameManager::EGameMode) { ++modeEvents; });
    manager->StartGame(1);
    EXPECT_EQ(manager->GameMode(), GameManager::EGameMode::Endless);
    EXPECT_EQ(manager->CurrentLevel(), 38);
    EXPECT_EQ(SaucerName(), "SaucerEndless");
    EXPECT_EQ(manager->CurrentPhase(), EGameState::Gameplay);
    // During a run the wallet does not save by itself; the return to the menu switches that on
    // again.
    EXPECT_FALSE(wallet->AutoSave());
    EXPECT_EQ(BarLevel(), "38");
    EXPECT_EQ(modeEvents, 1);
}

TEST_F(GameManagerTest, BossLevelsUseTheStageTemplateCyclically) {
    StartGameScene(40);  // stage 3: 3 mod 2 = template 1
    manager->StartGame(0);
    EXPECT_EQ(SaucerName(), "BossNormal1");
    // The boss stands at its template's height of 3, where the ordinary saucers have 4.
    EXPECT_EQ(manager->CurrentSpawner()->Object().transform.Position(), (Vector3{0.f, 3.f, 0.f}));
}

TEST_F(GameManagerTest, EndlessChainingCarriesPoseAndSpeedExceptIntoABoss) {
    // (112 - 100) * 0.75 = 9, so the next level is 10, a boss level, and the one after it is an
    // ordinary level again. One run covers both directions.
    StartGameScene(112);  // first Endless level: 9
    manager->StartGame(1);
    ASSERT_EQ(manager->CurrentLevel(), 9);
    SpawnerBehaviour* first = manager->CurrentSpawner();
    // Pose and speed differ from the template's, so the boss would show it if they were carried
    // over to it.
    first->Object().transform.SetPosition({1.5f, 4.f, 0.f});
    first->GetComponent<SpawnerMovement>()->SetCurrentVelocity({2.f, 0.f});
    AddOrb(false);
    AddOrb(true);
    // The bonus orb takes its bonus in this frame, before the change of level clears the plain
    // one.
    StepFrame();

    manager->NextLevelEndless(Vector3{});
    // Half a second, so the fade is still on its way and the old level must still stand.
    StepFrames(30);
    EXPECT_EQ(SaucerName(), "SaucerEndless");
    EXPECT_EQ(manager->CurrentLevel(), 9);  // the fade takes one real second
    EXPECT_GT(fade->Alpha(), 0.f);          // the stage fade has begun
    StepUntilNewSaucer();
    EXPECT_EQ(manager->CurrentLevel(), 10);  // a boss level now
    EXPECT_EQ(SaucerName(), "BossEndless0");
    EXPECT_EQ(manager->CurrentSpawner()->Object().transform.Position(), (Vector3{0.f, 3.f, 0.f}));
    // Zero can be expected only because the boss has not run yet.
    EXPECT_EQ(manager->CurrentSpawner()->GetComponent<SpawnerMovement>()->CurrentVelocity(), Vector2{});
    EXPECT_EQ(OrbCount(), 1u);  // the bonus orb stays for the next level

    // From the boss to a normal level: the saucer appears where the boss was, with its speed.
    StepFrame();  // the boss's first run draws its own speed
    // Set after the boss's first run, which would otherwise replace this speed with one it draws.
    manager->CurrentSpawner()->Object().transform.SetPosition({-1.f, 2.f, 0.f});
    manager->CurrentSpawner()->GetComponent<SpawnerMovement>()->SetCurrentVelocity({-3.f, 0.f});
    manager->NextLevelEndless(Vector3{});
    StepUntilNewSaucer();
    EXPECT_EQ(manager->CurrentLevel(), 11);
    EXPECT_EQ(manager->CurrentSpawner()->Object().transform.Position(), (Vector3{-1.f, 2.f, 0.f}));
    // Exact values hold here because the wait stopped before the new saucer moved or drew a speed.
    EXPECT_EQ(manager->CurrentSpawner()->GetComponent<SpawnerMovement>()->CurrentVelocity(), (Vector2{-3.f, 0.f}));
}

TEST_F(GameManagerTest, APauseInTheFadeHoldsTheChainingUntilTheRunIsResumed) {
    StartGameScene(120);
    scene->CreateObject("pause")->AddComponent<PauseTimeScaler>(
        [](PauseTimeScaler& p) { p.SetRunInPhases(EGameState::Pause); });
    manager->StartGame(1);
    const int level = manager->CurrentLevel();
    manager->NextLevelEndless(Vector3{});
    // Losing the focus during play pauses the game while the fade is under way.
    scene->BroadcastApplicationFocus(false);
    EXPECT_EQ(manager->CurrentPhase(), EGameState::Pause);
    EXPECT_EQ(Time::TimeScale(), 0.f);
    // Two seconds, twice the length of the fade. The fade counts real time, so a time scale of 0
    // alone would not keep the next level from coming.
    StepFrames(120);
    EXPECT_EQ(manager->CurrentPhase(), EGameState::Pause) << "still paused after the fade's second";
    EXPECT_EQ(manager->CurrentLevel(), level);
    EXPECT_EQ(Time::TimeScale(), 0.f);

    manager->ChangeState(EGameState::Gameplay);
    // The fade's second has long passed, so the level changes almost at once on resuming.
    StepFrames(2);
    EXPECT_EQ(manager->CurrentLevel(), level + 1) << "resumed, the chaining goes on";
    EXPECT_EQ(manager->CurrentPhase(), EGameState::Gameplay);
}

TEST_F(GameManagerTest, PauseAndFocusEventsOutsideGameplayChangeNothing) {
    StartGameScene();
    for (EGameState phase : {EGameState::MainMenu, EGameState::EndGame, EGameState::GameLost}) {
        manager->ChangeState(phase);
        // Pause and focus are sent in turn, and neither may move the game out of a phase other
        // than Gameplay.
        scene->BroadcastApplicationPause(true);
        scene->BroadcastApplicationFocus(true);
        EXPECT_EQ(manager->CurrentPhase(), phase);
    }
    manager->ChangeState(EGameState::Gameplay);
    scene->BroadcastApplicationPause(false);  // either direction pauses
    EXPECT_EQ(manager->CurrentPhase(), EGameState::Pause);
}

// Back to the menu during the fade, and from there into a new Endless run: in neither case may the
// old chaining start a level or advance one.
class EndlessFadeGuardTest : public GameManagerTest, public ::testing::WithParamInterface<bool> {};

// The parameter picks what follows the return to the menu: false stays there, true starts another
// Endless run at once. The second is the harder case, since the game is back in Gameplay when the
// old fade's second is over.
TEST_P(EndlessFadeGuardTest, AChainingOutlivedByItsRunEntersNoLevel) {
    const bool newRun = GetParam();
    StartGameScene(120);
    manager->StartGame(1);
    // Read before the change of level is asked for, to compare with at the end.
    const int endless = progression->ProgressionData().endlessLevel;
    manager->NextLevelEndless(Vector3{});
    StepFrames(10);
    manager->BackToMainMenu();
    if (newRun) manager->StartGame(1);
    // With the 10 frames before, 80 have passed, more than the 60 of the fade, so the old change
    // of level has had its chance to act.
    StepFrames(70);
    EXPECT_EQ(manager->CurrentPhase(), newRun ? EGameState::Gameplay : EGameState::MainMenu);
    EXPECT_EQ(progression->ProgressionData().endlessLevel, endless);
    EXPECT_EQ(progression->NormalLevel(), 120);
    // A new run has its saucer, while the menu has none.
    EXPECT_EQ(manager->CurrentSpawner() != nullptr, newRun);
}

// Bool gives false and then true, so the case runs once for each way.
INSTANTIATE_TEST_SUITE_P(MenuOrNewRun, EndlessFadeGuardTest, ::testing::Bool());

TEST_F(GameManagerTest, BackToMenuFromEndlessClearsAllOrbsWithoutAdvancing) {
    StartGameScene(130);
    // The 2 is the count looked for in the stored settings at the end.
    ads->adsOnLevel = {{-1, 2}};
    manager->StartGame(1);
    const int endless = manager->CurrentLevel();
    AddOrb(false);
    AddOrb(true);
    manager->BackToMainMenu();
    // Unlike a change of level, which keeps the bonus orb, the return to the menu removes both
    // kinds.
    EXPECT_EQ(OrbCount(), 0u);
    EXPECT_EQ(manager->GameMode(), GameManager::EGameMode::Normal);
    EXPECT_EQ(progression->ProgressionData().endlessLevel, endless);
    EXPECT_EQ(progression->NormalLevel(), 130);
    EXPECT_EQ(manager->CurrentSpawner(), nullptr);
    EXPECT_EQ(manager->CurrentPhase(), EGameState::MainMenu);
    EXPECT_TRUE(wallet->AutoSave());
    // The return was paced: the first one sets the interstitial count.
    EXPECT_EQ(StoredSettings::GetInt(AdsManager::ADS_COUNTER, -1), 2);
}

TEST_F(GameManagerTest, NormalLevelAdvanceAndExtraLife) {
    StartGameScene(3);
    manager->StartGame(0);
    manager->NextLevel();
    EXPECT_EQ(progression->NormalLevel(), 4);
    EXPECT_EQ(BarLevel(), "4");
    // One life for two calls: the second must leave the count at 0 and not take it below.
    wallet->SetExtraLives(1);
    manager->CounsumeExtraLife();
    manager->CounsumeExtraLife();  // none left: nothing happens
    EXPECT_EQ(wallet->ExtraLives(), 0);
}

TEST_F(GameManagerTest, ScoresReachTheLeaderboardOnlyWhenSignedIn) {
    StartGameScene(5);
    GameServices& services = GameServices::Instance();
    services.Shutdown();  // signed out
    int shown = 0;
    // The services are a single instance that outlives the case, and the listener holds a
    // reference to a local counter. It is therefore removed at the end, before that counter is
    // gone.
    const ListenerId listener = services.OnShowLeaderboardUI.Add([&] { ++shown; });
    manager->ReportScore(5, GameManager::LeaderboardType::Normal);
    manager->OnShowLeaderboard();  // starts a sign-in, shows nothing
    // The sign-in is completed by this update. The leaderboard asked for earlier is not shown
    // afterwards, and the 5 reported while signed out is not made up for, so the best stays 0.
    services.Update();
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(services.IsAuthenticated());
    EXPECT_EQ(services.Best("normal"), 0);
    manager->ReportScore(7, GameManager::LeaderboardType::Normal);
    manager->ReportScore(4, GameManager::LeaderboardType::Normal);  // a lower score keeps the best
    manager->OnShowLeaderboard();
    EXPECT_EQ(services.Best("normal"), 7);
    EXPECT_EQ(shown, 1);
    services.OnShowLeaderboardUI.Remove(listener);
}

}  // namespace
}  // namespace moo::test
