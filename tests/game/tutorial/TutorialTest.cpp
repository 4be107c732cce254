// Tutorial steps come up on their events, one at a time, and are remembered once closed.

#include "game/core/GameFlowFixture.h"

#include "bonuses/BonusManager.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/storage/StoredSettings.h"
#include "tutorial/BonusTutorialComponent.h"
#include "tutorial/EndlessTutorialComponent.h"
#include "tutorial/TutorialAssets.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/UITutorialComponent.h"
#include "tutorial/UITutorialManager.h"

#include <fstream>
#include <set>

namespace moo::test {
namespace {

// Each test makes its own steps and overlays, hands them to BuildTutorial, then drives the phase
// by hand and lets frames pass. What the tests observe is which overlay objects are active and
// what the steps report as completed.
class TutorialTest : public GameFlowFixture {
protected:
    // The game starts in Bootstrap, so a test's later ChangeState to MainMenu is a real entry into
    // that phase, which is what asks for the menu's steps.
    TutorialTest() {
        StoredSettings::Close();
        startPhase = EGameState::Bootstrap;
    }
    // The scene belongs to the base class and would outlive this class's members. Dropping it here
    // removes the game objects while the BonusManager they were given still exists, and before the
    // settings close.
    ~TutorialTest() override {
        scene.reset();
        StoredSettings::Close();
    }

    // The test keeps a shared pointer to the step it hands over, so it can ask that same object
    // about completion later. T lets a test create a derived step whose extra fields are still
    // reachable.
    template <class T = TutorialComponent>
    static std::shared_ptr<T> Step(const std::string& name, ETutorialType type, EGameState phase, int level,
                                   float delay) {
        auto step = std::make_shared<T>(name);
        step->tutorialType = type;
        step->spawnType = phase;
        step->level = level;
        step->spawnDelaySeconds = delay;
        return step;
    }

    /// The game scene with a tutorial manager holding these steps and one overlay per kind given.
    void BuildTutorial(std::vector<std::shared_ptr<TutorialComponent>> steps, std::vector<ETutorialType> kinds,
                       int normalLevel = 1) {
        BuildGame(normalLevel);
        // The game gets the fixture's own BonusManager, so a test can raise the spawn event itself
        // instead of playing until a bonus appears.
        manager->bonus = &bonuses;
        tutorial = scene->CreateObject("Tutorial")->AddComponent<TutorialManager>([&](TutorialManager& t) {
            // Only the steps passed in are used, not the game's own tutorial files. The callback
            // captures the parameter by reference and moves from it, so it has to run before this
            // method returns.
            t.loadByResources = false;
            t.tutorialComponents = std::move(steps);
        });
        SceneObject* container = scene->CreateObject("Overlays");
        // Overlays of an earlier scene are gone by the time a test builds a second one, so their
        // pointers must not stay in the list.
        overlays.clear();
        for (ETutorialType kind : kinds) {
            SceneObject* panel = scene->CreateObject("Overlay", container);
            // Panels start inactive because Shown() judges by the active flag: an overlay counts
            // only once the tutorial has activated it.
            panel->SetActive(false);
            overlays.push_back(
                panel->AddComponent<UITutorialComponent>([kind](UITutorialComponent& u) { u.tutorialType = kind; }));
        }
        scene->CreateObject("Overlay Manager")->AddComponent<UITutorialManager>([container](UITutorialManager& m) {
            m.uiComponentContainer = container;
        });
        StepFrame();
    }

    /// The overlays now shown.
    std::vector<UITutorialComponent*> Shown() const {
        // The result follows the order of the kinds given to BuildTutorial, not the order in which
        // overlays appeared. Tests therefore check that the size is 1 before reading element 0.
        std::vector<UITutorialComponent*> shown;
        for (UITutorialComponent* o : overlays)
            if (o->Object().ActiveSelf()) shown.push_back(o);
        return shown;
    }

    // Counts 60 frames to the second. Adding 0.5 rounds to the nearest frame, so a product such as
    // 35.999 gives 36 frames and not 35.
    void Seconds(double s) { StepFrames(static_cast<int>(s * 60.0 + 0.5)); }

    BonusManager bonuses;
    // The scene owns the tutorial manager and the overlays; these pointers hold only until the
    // scene is replaced, and BuildTutorial sets them again.
    TutorialManager* tutorial = nullptr;
    std::vector<UITutorialComponent*> overlays;
};

TEST_F(TutorialTest, TwoStepsOnOnePhaseEntryShowOneAfterTheOther) {
    // The slower step is listed first, so the list order cannot be the reason why the faster one
    // shows first.
    auto slow = Step("Slow", ETutorialType::Upgrade, EGameState::MainMenu, 1, 0.5f);
    auto fast = Step("Fast", ETutorialType::Money, EGameState::MainMenu, 1, 0.2f);
    BuildTutorial({slow, fast}, {ETutorialType::Money, ETutorialType::Upgrade});
    manager->ChangeState(EGameState::MainMenu);

    Seconds(0.1);
    EXPECT_TRUE(Shown().empty()) << "each step waits its delay first";
    // Now 0.3 s in: past the fast step's 0.2 s but short of the slow step's 0.5 s.
    Seconds(0.2);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0]->TutorialType(), ETutorialType::Money) << "the step whose wait ends first shows first";
    // At 2.3 s the slow step's own wait is long over, so only the open card can be holding it
    // back.
    Seconds(2.0);
    ASSERT_EQ(Shown().size(), 1u) << "the second keeps polling while the first is up";
    EXPECT_EQ(tutorial->CurrentComponent(), fast.get());

    // Closing the overlay completes the step that is current, here the fast one, and frees the
    // place for the next.
    Shown()[0]->Deactivate(0.f);
    EXPECT_TRUE(fast->IsCompleted());
    EXPECT_FALSE(slow->IsCompleted());
    // The waiting step looks only at intervals whether the place is free, so the test allows 0.6 s
    // for the next look.
    Seconds(0.6);
    ASSERT_EQ(Shown().size(), 1u) << "closed, the next poll of the waiting step shows it";
    EXPECT_EQ(Shown()[0]->TutorialType(), ETutorialType::Upgrade);
    EXPECT_EQ(tutorial->CurrentComponent(), slow.get());
}

TEST_F(TutorialTest, ACompletedStepStaysCompletedAfterARestart) {
    BuildTutorial({Step("Money", ETutorialType::Money, EGameState::MainMenu, 1, 0.1f)}, {ETutorialType::Money});
    manager->ChangeState(EGameState::MainMenu);
    Seconds(0.3);
    ASSERT_EQ(Shown().size(), 1u);
    Shown()[0]->Deactivate(0.f);
    EXPECT_EQ(StoredSettings::GetInt("Tutorial_Money"), 1);

    // A restart: the settings come back from their file, and the scene is built anew.
    scene.reset();
    StoredSettings::Close();
    // The new scene has to be the current one before BuildTutorial fills it.
    scene = std::make_unique<Scene>("Test");
    Scene::SetCurrent(scene.get());
    // A fresh step object remembers nothing of the first run, so its completed state can only come
    // from the stored settings.
    auto again = Step("Money", ETutorialType::Money, EGameState::MainMenu, 1, 0.1f);
    BuildTutorial({again}, {ETutorialType::Money});
    EXPECT_TRUE(again->IsCompleted());
    manager->ChangeState(EGameState::MainMenu);
    // Ten times the step's delay, so an empty result does not just mean that it is still waiting.
    Seconds(1.0);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(TutorialTest, AStepComesUpFromItsLevelOn) {
    // The step asks for level 3: 2 is just below, 3 is the first that qualifies, and 7 shows that
    // later levels qualify too.
    for (const auto& [level, shows] : {std::pair{2, false}, std::pair{3, true}, std::pair{7, true}}) {
        // The assignment creates the new scene before it destroys the old one, so the new one is
        // made current only afterwards.
        scene = std::make_unique<Scene>("Test");
        Scene::SetCurrent(scene.get());
        // Every round starts with empty settings, so nothing stored in the round before can decide
        // the outcome.
        StoredSettings::DeleteAll();
        BuildTutorial({Step("Upgrade", ETutorialType::Upgrade, EGameState::MainMenu, 3, 0.f)}, {ETutorialType::Upgrade},
                      level);
        manager->ChangeState(EGameState::MainMenu);
        Seconds(0.2);
        EXPECT_EQ(Shown().size(), shows ? 1u : 0u) << "at level " << level;
    }
}

TEST_F(TutorialTest, TheEndlessStepComesOnlyInNormalModeFromTheUnlockLevel) {
    struct Case {
        int normalLevel;
        GameManager::EGameMode mode;
        bool shows;
    };
    // 99 and 100 bracket the unlock level. The third row is well past it, so there the Endless
    // mode alone keeps the step away.
    for (const Case& c :
         {Case{99, GameManager::EGameMode::Normal, false}, Case{100, GameManager::EGameMode::Normal, true},
          Case{150, GameManager::EGameMode::Endless, false}}) {
        scene = std::make_unique<Scene>("Test");
        Scene::SetCurrent(scene.get());
        StoredSettings::DeleteAll();
        auto endless = Step<EndlessTutorialComponent>("Endless", ETutorialType::Endless, EGameState::MainMenu, 1, 0.f);
        BuildTutorial({endless}, {ETutorialType::Endless}, c.normalLevel);
        // The mode is set before the menu is entered, since entering the phase is what asks for
        // the step.
        manager->SetGameMode(c.mode);
        manager->ChangeState(EGameState::MainMenu);
        Seconds(0.2);
        EXPECT_EQ(Shown().size(), c.shows ? 1u : 0u) << "Normal level " << c.normalLevel;
    }
}

TEST_F(TutorialTest, ABonusStepComesUpOnlyWhenItsBonusIsSpawned) {
    auto step =
        Step<BonusTutorialComponent>("Piercing", ETutorialType::ExtraHearts_WeaponMod, EGameState::Gameplay, 1, 0.f);
    // The step is tied to one bonus; the two events below differ only in the kind of bonus they
    // carry.
    step->bonusType = BonusManager::EBonusType::Piercing;
    BuildTutorial({step}, {ETutorialType::ExtraHearts_WeaponMod});
    // Gameplay is the step's own phase, yet entering it must not bring up a bonus step. The single
    // check after the next event covers this and the wrong bonus together.
    manager->ChangeState(EGameState::Gameplay);
    bonuses.OnSpawnEvent.Invoke(BonusManager::EBonusType::Companion);
    Seconds(0.2);
    EXPECT_TRUE(Shown().empty()) << "not its phase, nor another bonus";
    bonuses.OnSpawnEvent.Invoke(BonusManager::EBonusType::Piercing);
    Seconds(0.2);
    EXPECT_EQ(Shown().size(), 1u);
}

TEST_F(TutorialTest, ClosingStoresAtOnceAndThePanelGoesAfterItsDelay) {
    // Both steps are of the same kind and share the one overlay, so the second can show while the
    // first one's delayed hiding is still pending.
    auto first = Step("First", ETutorialType::Money, EGameState::MainMenu, 1, 0.f);
    auto second = Step("Second", ETutorialType::Money, EGameState::MainMenu, 1, 0.f);
    BuildTutorial({first, second}, {ETutorialType::Money});
    UITutorialComponent* overlay = overlays[0];
    overlay->Deactivate(0.5f);  // never shown: nothing stored, the gate untouched
    EXPECT_FALSE(first->IsCompleted());

    manager->ChangeState(EGameState::MainMenu);
    Seconds(0.1);
    ASSERT_TRUE(overlay->Object().ActiveSelf());
    // Completion is stored by this call itself; the 0.5 s concern only the hiding of the panel.
    overlay->Deactivate(0.5f);
    EXPECT_TRUE(first->IsCompleted());
    EXPECT_EQ(tutorial->CurrentComponent(), nullptr) << "the gate opens before the panel goes";
    // 0.2 s lies inside the 0.5 s hiding delay, so the second step takes over while the panel is
    // still up.
    Seconds(0.2);
    EXPECT_EQ(tutorial->CurrentComponent(), second.get()) << "the next step is handed out during the delay";
    // 0.6 s after the close, the first step's hiding time has passed. The panel must still be
    // active, because it now belongs to the second step.
    Seconds(0.4);
    EXPECT_TRUE(overlay->Object().ActiveSelf())
        << "shown again for the second step, the first one's close does not hide it";

    overlay->Deactivate(0.f);
    EXPECT_TRUE(second->IsCompleted()) << "the same overlay completes both steps";
    Seconds(0.1);
    EXPECT_FALSE(overlay->Object().ActiveSelf());
}

TEST_F(TutorialTest, AStepAskedForAgainWhileItWaitsOrShowsComesUpOnce) {
    auto step = Step("Money", ETutorialType::Money, EGameState::MainMenu, 1, 0.1f);
    auto other = Step("Upgrade", ETutorialType::Upgrade, EGameState::MainMenu, 1, 0.1f);
    BuildTutorial({step, other}, {ETutorialType::Money, ETutorialType::Upgrade});
    // The menu is entered twice before the 0.1 s delay is over, so both steps are asked for a
    // second time while they still wait.
    manager->ChangeState(EGameState::MainMenu);
    manager->ChangeState(EGameState::Loading);
    manager->ChangeState(EGameState::MainMenu);
    Seconds(0.3);
    ASSERT_EQ(Shown().size(), 1u);
    Shown()[0]->Deactivate(0.f);
    // Long enough for a duplicate request to show its card: if the first step had been queued
    // twice, Money could turn up again here.
    Seconds(0.3);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0]->TutorialType(), ETutorialType::Upgrade) << "the other step, not the first again";
    // Closing a card and entering the phase again asks for nothing shown in this run.
    Shown()[0]->Deactivate(0.f);
    manager->ChangeState(EGameState::Loading);
    manager->ChangeState(EGameState::MainMenu);
    Seconds(1.0);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(TutorialTest, AMenuStepLeftForPlayDuringItsDelayWaitsForTheMenu) {
    auto menu = Step("Money", ETutorialType::Money, EGameState::MainMenu, 1, 0.6f);
    auto play = Step("Stage", ETutorialType::Stage, EGameState::Gameplay, 1, 0.3f);
    BuildTutorial({menu, play}, {ETutorialType::Money, ETutorialType::Stage});
    manager->ChangeState(EGameState::MainMenu);
    // Only 0.2 s of the menu step's 0.6 s have passed when play begins.
    Seconds(0.2);
    manager->ChangeState(EGameState::Gameplay);  // Play tapped before the menu's card came up
    Seconds(0.4);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0]->TutorialType(), ETutorialType::Stage);
    // Leaving for the Tutorial phase and coming back enters Gameplay a second time, which must not
    // ask again for the play card just closed.
    manager->ChangeState(EGameState::Tutorial);
    Shown()[0]->Deactivate(0.f);
    manager->ChangeState(EGameState::Gameplay);
    Seconds(3.0);
    EXPECT_TRUE(Shown().empty()) << "neither the menu's card in play nor the play card a second time";

    manager->ChangeState(EGameState::MainMenu);
    // The wait starts over: 0.3 s is short of the 0.6 s delay, while the further 0.5 s below bring
    // it to 0.8 s.
    Seconds(0.3);
    EXPECT_TRUE(Shown().empty()) << "back in the menu, the step waits its delay again";
    Seconds(0.5);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0]->TutorialType(), ETutorialType::Money);
}

TEST(TutorialAssetsTest, TheGameHasOneStepPerKindAndTheFirstLevelTeachesPlay) {
    // Reads the tutorial folder of the game's own content, so adding or removing a step there
    // means changing the counts in this test and in the last one.
    const auto steps = TutorialAssets::LoadFolder(Paths::Content("Tutorial"));
    std::set<ETutorialType> kinds;
    for (const auto& step : steps) kinds.insert(step->GetTutorialType());
    // Seven kinds among seven steps together prove that no kind is used twice; either count alone
    // would not.
    EXPECT_EQ(kinds.size(), 7u);
    EXPECT_EQ(steps.size(), 7u);
    bool teachesPlay = false;
    // Bonus steps are excluded because they wait for a spawn and would not come up just by
    // entering the level.
    for (const auto& step : steps)
        teachesPlay |= step->SpawnType() == EGameState::Gameplay && step->Level() <= 1 &&
                       dynamic_cast<BonusTutorialComponent*>(step.get()) == nullptr;
    EXPECT_TRUE(teachesPlay) << "a step comes up on entering the first level";
}

TEST(TutorialAssetsTest, BadFieldsKeepTheirDefaultsAndUnreadableFilesAreLeftOut) {
    std::string pattern = (std::filesystem::temp_directory_path() / "moo-tutorial-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern has to be a writable string and holds the real
    // folder name only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    std::ofstream(folder / "b_bonus.json") << R"({"kind": "bonus", "bonusType": "Companion", "tutorialType": "Stage",
                                                  "level": 4, "spawnDelaySeconds": 1.5})";
    // An unknown kind falls back to Money and the level of -3 to 1, while the valid spawnType
    // beside them is still taken over.
    std::ofstream(folder / "a_bad.json") << R"({"tutorialType": "Nope", "spawnType": "Gameplay", "level": -3})";
    std::ofstream(folder / "c_broken.json") << "{ not json";
    std::ofstream(folder / "d_huge.json") << R"({"tutorialType": "Stage", "level": 1e400})";
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const auto steps = TutorialAssets::LoadFolder(folder);
    const std::string logged = ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
    // Clean-up comes before the checks because a failing ASSERT returns from the test at once and
    // would leave the folder behind.
    std::filesystem::remove_all(folder);
    // A number past every float breaks the file off at its field, which the line names.
    EXPECT_NE(logged.find("d_huge.json: level"), std::string::npos) << logged;

    // Of four files two remain. They come back in name order, a_bad before b_bonus, although
    // b_bonus was written first.
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0]->Name(), "a_bad");
    EXPECT_EQ(steps[0]->GetTutorialType(), ETutorialType::Money);
    EXPECT_EQ(steps[0]->SpawnType(), EGameState::Gameplay);
    EXPECT_EQ(steps[0]->Level(), 1);
    // The "kind" field decides which class is created, so the cast proves that "bonus" gave a
    // bonus step.
    const auto* bonus = dynamic_cast<BonusTutorialComponent*>(steps[1].get());
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->BonusType(), BonusManager::EBonusType::Companion);
    EXPECT_EQ(bonus->Level(), 4);
    EXPECT_FLOAT_EQ(bonus->SpawnDelaySeconds(), 1.5f);
}

TEST(TutorialAssetsTest, AStepGoneFromTheFolderIsNamedInTheLog) {
    std::string pattern = (std::filesystem::temp_directory_path() / "moo-tutorial-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    // Copies the real steps except Money.json, so exactly one expected step is absent and all the
    // others load as usual.
    for (const auto& entry : std::filesystem::directory_iterator(Paths::Content("Tutorial")))
        if (entry.path().filename() != "Money.json")
            std::filesystem::copy_file(entry.path(), folder / entry.path().filename());
    // The counter may already hold warnings from earlier in the process, so only its rise by one
    // is checked.
    const int warnings = Log::WarningCount();
    const auto steps = TutorialAssets::LoadFolder(folder);
    // Read right after the load, before anything else can log and replace the last message.
    const std::string said = Log::LastMessage();
    std::filesystem::remove_all(folder);
    EXPECT_EQ(steps.size(), 6u);
    EXPECT_EQ(Log::WarningCount(), warnings + 1);
    EXPECT_NE(said.find("Money"), std::string::npos) << said;
    EXPECT_NE(said.find(folder.string()), std::string::npos) << said;
}

}  // namespace
}  // namespace moo::test
