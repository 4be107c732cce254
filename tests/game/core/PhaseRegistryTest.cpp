/*
 * These tests drive the game's phase changes through the manager and watch what they do to
 * components registered with a phase mask. StartGameScene comes first in each test and leaves the
 * game in the main menu, so a component masked for another phase begins switched off. ChangeState
 * then switches the registered components, raises ChangeStateEvent and takes in components that
 * were added during the switch. Further tests cover scene resets, the time scale during a pause,
 * actions bound to a phase, and which manager holds the instance slot.
 */
#include "GameFlowFixture.h"

#include "core/OnStateExecute.h"
#include "core/PauseTimeScaler.h"
#include "core/ResetComponent.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <vector>

namespace moo::test {
namespace {

class Phased : public GameStateBehaviour {
public:
    // The three counters record hook calls rather than state, so a test can tell an untouched
    // component from one that was switched off and on again.
    int enables = 0;
    int disables = 0;
    int starts = 0;
    // Optional action run inside OnEnable, after the count is raised. It lets a test act in the
    // middle of a phase switch.
    std::function<void()> onEnable;

protected:
    void OnEnable() override {
        ++enables;
        if (onEnable) onEnable();
    }
    void OnDisable() override { ++disables; }
    void Start() override { ++starts; }
};

class Resettable : public ResetComponent {
public:
    std::vector<int>* order = nullptr;
    int id = 0;
    // The pointer is used without a check, so it has to be set when the component is added, before
    // a reset can reach it.
    void Reset() override { order->push_back(id); }
};

// The mask is set in the callback of AddComponent, not on the returned pointer. It has to be known
// before the component could first be enabled, or one outside its phases would already have
// counted an enable.
Phased* AddPhased(Scene& scene, EGameState phases) {
    return scene.CreateObject("phased")->AddComponent<Phased>([phases](Phased& p) { p.SetRunInPhases(phases); });
}

class PhaseRegistryTest : public GameFlowFixture {};

TEST_F(PhaseRegistryTest, ComponentsFollowTheirMaskAndACombinedPhase) {
    StartGameScene();
    Phased* play = AddPhased(*scene, EGameState::Gameplay);
    Phased* playOrPause = AddPhased(*scene, EGameState::Gameplay | EGameState::Pause);
    Phased* menu = AddPhased(*scene, EGameState::MainMenu);
    EXPECT_FALSE(play->Enabled());
    EXPECT_TRUE(menu->Enabled());

    manager->ChangeState(EGameState::Gameplay);
    EXPECT_TRUE(play->Enabled());
    EXPECT_FALSE(menu->Enabled());
    // The sum is compared rather than Enabled(), because a disable followed by an enable would
    // leave the same state but raise the sum by two.
    const int hooks = playOrPause->enables + playOrPause->disables;
    manager->ChangeState(EGameState::Pause);
    EXPECT_EQ(playOrPause->enables + playOrPause->disables, hooks);  // both phases in its mask: untouched
    EXPECT_FALSE(play->Enabled());

    manager->ChangeState(12);  // Gameplay | Pause, as an interface control may set it
    EXPECT_TRUE(play->Enabled());
    EXPECT_TRUE(playOrPause->Enabled());
    // Play counts as running only when the phase equals Gameplay exactly, so the application's
    // pause leaves this combined phase alone.
    scene->BroadcastApplicationPause(true);
    EXPECT_EQ(manager->CurrentPhase(), EGameState::Gameplay | EGameState::Pause);  // not equal to Gameplay
}

TEST_F(PhaseRegistryTest, ComponentCreatedOutsideItsPhasesStartsOnlyWhenOneBegins) {
    StartGameScene();
    Phased* p = AddPhased(*scene, EGameState::Gameplay);
    Phased* never = AddPhased(*scene, EGameState::Tutorial);
    // Frames alone must not start a component whose phase has not begun; Start stays pending until
    // the first frame after it is enabled.
    StepFrames(3);
    EXPECT_EQ(p->starts, 0);
    manager->ChangeState(EGameState::Gameplay);
    StepFrame();
    EXPECT_EQ(p->starts, 1);
    // With these two changes the game has been through three phases after Gameplay began, none of
    // them Tutorial, so the second component must show neither a start nor an enable.
    manager->ChangeState(EGameState::EndGame);
    manager->ChangeState(EGameState::MainMenu);
    StepFrames(2);
    EXPECT_EQ(never->starts, 0);
    EXPECT_EQ(never->enables, 0);
}

TEST_F(PhaseRegistryTest, RegistrationDuringASwitchWaitsButIsSwitchedForTheNewPhase) {
    StartGameScene();
    Phased* spawned = nullptr;
    Phased* parent = AddPhased(*scene, EGameState::Gameplay);
    // The spawn happens while the manager is switching its components. The null check keeps it to
    // one object should the parent be enabled again, which the count of before + 1 relies on.
    parent->onEnable = [&] {
        if (!spawned) spawned = AddPhased(*scene, EGameState::Gameplay);
    };
    // Taken after the parent was added, so the spawned component is the only difference expected
    // later.
    const std::size_t before = manager->RegisteredCount();
    std::size_t duringEvent = 0;
    bool spawnedOnDuringEvent = false;
    // The event is raised after the parent was switched and before the waiting component joins the
    // set, so this handler sees the state in between.
    manager->ChangeStateEvent.Add([&](EGameState) {
        duringEvent = manager->RegisteredCount();
        spawnedOnDuringEvent = spawned && spawned->Enabled();
    });
    manager->ChangeState(EGameState::Gameplay);
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(duringEvent, before);     // still waiting while the set is walked
    EXPECT_TRUE(spawnedOnDuringEvent);  // but already on for the new phase
    EXPECT_EQ(manager->RegisteredCount(), before + 1);
    // A second switch shows that the late component really joined: only a registered one is
    // switched off again.
    manager->ChangeState(EGameState::MainMenu);
    EXPECT_FALSE(spawned->Enabled());
}

TEST_F(PhaseRegistryTest, ChangeToTheCurrentPhaseRaisesNothing) {
    StartGameScene();
    int events = 0;
    manager->ChangeStateEvent.Add([&](EGameState) { ++events; });
    Phased* menu = AddPhased(*scene, EGameState::MainMenu);
    // The component was already enabled when it was added in the main menu, so the count is
    // compared with this value and not with zero.
    const int enables = menu->enables;
    manager->ChangeState(EGameState::MainMenu);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(menu->enables, enables);
    // A real change proves that the handler was attached, so the zero above was not just a handler
    // that never fires.
    manager->ChangeState(EGameState::Gameplay);
    EXPECT_EQ(events, 1);
}

TEST_F(PhaseRegistryTest, ResettablesResetInRegistrationOrderAndLeaveWhenDestroyed) {
    StartGameScene();
    std::vector<int> order;
    auto add = [&](int id) {
        // The id is captured by value because it is a parameter of the outer lambda, while the
        // vector is shared by all three components.
        return scene->CreateObject("r")->AddComponent<Resettable>([&, id](Resettable& r) {
            r.order = &order;
            r.id = id;
        });
    };
    add(1);
    Resettable* two = add(2);
    add(3);
    scene->Destroy(&two->Object());
    // The frame lets the destruction be carried out, so the second component has left the registry
    // before the reset: 1, 2, 3 becomes 1, 3.
    StepFrame();
    manager->ResetScene();
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

TEST_F(PhaseRegistryTest, PauseTimeScalerFreezesAndGivesBackOneAFrameLater) {
    StartGameScene();
    scene->CreateObject("pause")->AddComponent<PauseTimeScaler>(
        [](PauseTimeScaler& p) { p.SetRunInPhases(EGameState::Pause); });
    // A scale other than 1 before the pause tells "set to 1" apart from "put back what it was".
    Time::SetTimeScale(0.5f);
    manager->ChangeState(EGameState::Pause);
    EXPECT_EQ(Time::TimeScale(), 0.f);
    manager->ChangeState(EGameState::Gameplay);
    EXPECT_EQ(Time::TimeScale(), 0.f);
    StepFrame();
    EXPECT_EQ(Time::TimeScale(), 1.f);  // exactly 1, not the 0.5 it was
}

TEST_F(PhaseRegistryTest, PauseTimeScalerGoesQuietlyWithItsSceneAndGivesTimeBack) {
    StartGameScene();
    scene->CreateObject("pause")->AddComponent<PauseTimeScaler>(
        [](PauseTimeScaler& p) { p.SetRunInPhases(EGameState::Pause); });
    manager->ChangeState(EGameState::Pause);
    // Without a frozen clock here, the final check for 1 would pass even if the component had done
    // nothing.
    ASSERT_EQ(Time::TimeScale(), 0.f);
    // The counter is static and may hold warnings from earlier tests, so only the difference
    // counts.
    const int warnings = Log::WarningCount();
    // No frame runs after this, so the usual one-frame delay cannot give time back; it has to
    // happen as the component goes.
    scene.reset();
    EXPECT_EQ(Log::WarningCount(), warnings);
    EXPECT_EQ(Time::TimeScale(), 1.f);  // the next scene does not start frozen
}

TEST_F(PhaseRegistryTest, OnStateExecuteRunsItsActions) {
    StartGameScene();
    int on = 0;
    int off = 0;
    auto* exec = scene->CreateObject("exec")->AddComponent<OnStateExecute>(
        [](OnStateExecute& e) { e.SetRunInPhases(EGameState::EndGame); });
    // Registered while the game is in the main menu, outside the mask. The first action runs on
    // entering EndGame and the second on leaving it, once each.
    exec->Register([&] { ++on; }, [&] { ++off; });
    manager->ChangeState(EGameState::EndGame);
    manager->ChangeState(EGameState::MainMenu);
    EXPECT_EQ(on, 1);
    EXPECT_EQ(off, 1);
}

TEST_F(PhaseRegistryTest, ANewManagerClaimsTheSlotAfterTheOldOneIsGone) {
    StartGameScene();
    GameManager* first = manager;
    EXPECT_EQ(GameManager::Instance(), first);
    auto* second = scene->CreateObject("other")->AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance(), first);  // the newcomer stays, but is not the instance
    // The second manager does not move up when the holder goes: the slot is empty until another
    // manager is created. The rest of the test no longer uses the destroyed one.
    scene->Destroy(&first->Object());
    StepFrame();
    EXPECT_EQ(GameManager::Instance(), nullptr);
    auto* third = scene->CreateObject("third")->AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance(), third);
    EXPECT_NE(second, third);
}

}  // namespace
}  // namespace moo::test
