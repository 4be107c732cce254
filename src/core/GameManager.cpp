/*
 * Takes the game from the menu into levels and back, and reports each step through events.
 * StartGame sets the mode and calls EnterGameplay, which replaces the saucer and finally switches
 * to the Gameplay phase. In Endless a coroutine repeats ResetScene and EnterGameplay for the next
 * level, while BackToMainMenu closes the run. ChangeState switches the registered behaviours by
 * their phase masks. The level lives in the progression manager, so it must be reset or advanced
 * before EnterGameplay reads it.
 */
#include "core/GameManager.h"

#include "bonuses/BonusOrbBehaviour.h"
#include "bonuses/ChestBehaviour.h"
#include "core/GameStateBehaviour.h"
#include "core/ResetComponent.h"
#include "economy/PlayerProgressionManager.h"
#include "economy/WalletManager.h"
#include "orbs/OrbBehaviour.h"
#include "orbs/SpawnerBehaviour.h"
#include "orbs/SpawnerMovement.h"
#include "orbs/UFOModelKeeper.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/services/GameServices.h"
#include "platform/services/LocalNotifications.h"
#include "platform/tween/Tween.h"
#include "player/PlayerShoot.h"

#include <algorithm>

namespace moo {

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::Awake() {
    Singleton<GameManager>::Awake();
    // Done before the events below are raised, since their listeners may ask the getters for these
    // objects.
    FindReferences();
    LocalNotifications::Initialize(/*cancelPending=*/false);
    // Tweens keep running while scaled time stands still. (Our tween engine always recycles finished
    // tweens and ends a tween quietly when its target is gone.)
    Tween::SetDefaultRealTime(true);
    OnActivateAnalytics.Invoke();
    InitGameServices();
    Time::SetTargetFrameRate(60);
}

void GameManager::Start() {
    // Also flushes the registrations made while the scene was being created.
    ChangeState(currentPhase);
}

void GameManager::FindReferences() {
    Scene& scene = GetScene();
    if (SceneObject* cameraObject = scene.FindWithTag("MainCamera")) mainCamera = cameraObject->GetComponent<Camera>();
    wallet = Object().GetComponentInChildren<WalletManager>(true);
    playerProgression = Object().GetComponentInChildren<PlayerProgressionManager>(true);
    directionalLight = scene.FindObjectOfType<DirectionalLight>(true);
    player = scene.FindWithTag("Player");
    skinManager = Object().GetComponentInChildren<SkinManager>(true);
    chest = scene.FindObjectOfType<ChestBehaviour>(true);
}

void GameManager::SetGameMode(EGameMode mode) {
    gameMode = mode;
    OnChangeGameMode.Invoke(mode);
}

// The length is a divisor in the level arithmetic, where 0 would divide by zero, so anything below
// 1 is logged and raised to 1.
void GameManager::SetStageLength(int value) {
    if (value < 1) {
        Log::Error("stage length {} is not allowed; it must be at least 1", value);
        value = 1;
    }
    stageLength = value;
}

SpawnerBehaviour* GameManager::CurrentSpawner() const { return currentSpawner.Get(); }

// An empty handle, from a camera missing at start-up or destroyed since, falls back to
// Camera::Main().
Camera* GameManager::MainCamera() const { return mainCamera ? mainCamera.Get() : Camera::Main(); }

int GameManager::CurrentLevel() const { return playerProgression ? playerProgression->CurrentLevel() : 1; }

// ---- Level arithmetic ----

int GameManager::LevelToStage(int level) const { return (level - 1) / stageLength; }

// Inverse of LevelToStage for a stage's first level: with length 10, stage 2 starts at level 21,
// and (21 - 1) / 10 gives 2 again.
int GameManager::StageToInitialLevel(int stage) const { return stage * stageLength + 1; }

// A stage ends with its boss: levels 10, 20 and 30 for length 10. Level 0 needs its own test
// because 0 % 10 is 0 too.
bool GameManager::IsBossLevel() const {
    const int level = CurrentLevel();
    return level > 0 && level % stageLength == 0;
}

bool GameManager::IsNewStage() const { return CurrentLevel() % stageLength == 1; }

// Three quarters of the normal levels gained beyond the unlock level, and at least 1. With the
// unlock at 100, normal level 140 gives 40 * 0.75 = 30, while level 60 gives -30 and so 1.
int GameManager::FirstEndlessLevel() const {
    const int normalLevel = playerProgression ? playerProgression->NormalLevel() : 1;
    return std::max(1, Mathf::RoundToInt((normalLevel - levelToUnlockEndless) * 0.75));
}

bool GameManager::IsFirstEndlessLevel() const { return CurrentLevel() == FirstEndlessLevel(); }

// ---- Game flow ----

void GameManager::StartGame(int mode) {
    // The new number makes a chaining coroutine still waiting from an earlier run give up.
    ++run;
    SetGameMode(static_cast<EGameMode>(mode));
    // Must come before EnterGameplay, which derives the boss test, the stage and the saucer from
    // the level.
    if (gameMode == EGameMode::Endless && playerProgression) playerProgression->ResetLevel();
    EnterGameplay();
}

// The result points into this object's own template lists, so it holds only while they stay
// unchanged. Null means nothing is configured for the case; EnterGameplay then goes on without a
// saucer.
const Template* GameManager::ChooseSpawnerTemplate(bool isBoss, int stage) const {
    if (isBoss) {
        const auto& bosses = gameMode == EGameMode::Endless ? bossTemplatesEndless : bossTemplatesNormal;
        if (bosses.empty()) {
            Log::Error("no boss template for {} mode", gameMode == EGameMode::Endless ? "Endless" : "Normal");
            return nullptr;
        }
        // Stages beyond the list start it again: with 3 bosses, stage 4 takes entry 4 % 3 = 1.
        return &bosses[static_cast<std::size_t>(stage) % bosses.size()];
    }
    const auto index = static_cast<std::size_t>(gameMode);
    if (index >= spawnerTemplates.size()) {
        Log::Error("no saucer template for mode {}", static_cast<int>(gameMode));
        return nullptr;
    }
    return &spawnerTemplates[index];
}

void GameManager::EnterGameplay() {
    OnShownLevelChange.Invoke(CurrentLevel());
    const bool isBoss = IsBossLevel();
    const int stage = LevelToStage(CurrentLevel());

    // Velocity and position are read from the old saucer before it is destroyed, so that its
    // successor can carry on from there.
    Vector2 carriedVelocity;
    if (SpawnerBehaviour* old = currentSpawner.Get()) {
        if (auto* movement = old->GetComponent<SpawnerMovement>()) carriedVelocity = movement->CurrentVelocity();
        endlessStartUfoPostion = old->Object().transform.Position();
        GetScene().Destroy(&old->Object());
    } else {
        endlessStartUfoPostion = Vector3::Zero();
    }
    currentSpawner.Reset();

    const Template* chosen = ChooseSpawnerTemplate(isBoss, stage);
    SceneObject* saucer = nullptr;
    if (chosen != nullptr) {
        // Zero stands for "no earlier position", so the template's own placement is used then, and
        // for a boss as well.
        saucer = endlessStartUfoPostion != Vector3::Zero() && !isBoss
                     ? GetScene().Instantiate(*chosen, endlessStartUfoPostion, Quaternion::Identity())
                     : GetScene().Instantiate(*chosen);
    }
    if (saucer != nullptr) {
        currentSpawner = saucer->GetComponentInChildren<SpawnerBehaviour>(true);
        if (gameMode == EGameMode::Endless && !isBoss && carriedVelocity != Vector2::Zero()) {
            if (auto* movement = saucer->GetComponentInChildren<SpawnerMovement>(true))
                movement->SetCurrentVelocity(carriedVelocity);
        }
        if (auto* keeper = saucer->GetComponentInChildren<UFOModelKeeper>(true); keeper && skinManager) {
            // The model follows the stage, not the level, so it can change only when a stage does.
            // An empty template still reaches the keeper, with a null model object.
            const Template model = skinManager->GetUFOModel(stage);
            SceneObject* modelObject = model ? GetScene().Instantiate(model, &keeper->Object()) : nullptr;
            keeper->Apply(skinManager->ufoData, modelObject);
        }
    }

    // Raised while the old phase is still current but with the new saucer already in place, so
    // listeners can use CurrentSpawner().
    OnLevelStart.Invoke(isBoss);
    if (player) {
        if (auto* shoot = player->GetComponentInChildren<PlayerShoot>(true);
            shoot && shoot->CurrentStreakMultiplierPercentage() > 0) {
            OnStreakBonus.Invoke(shoot->CurrentStreakMultiplierPercentage());
        }
    }
    if (wallet) wallet->AutoSaveOnCoinChange(false);
    // In a chained Endless level the phase is already Gameplay: ChangeState then raises no event
    // and only takes in waiting registrations and drops dead ones.
    ChangeState(EGameState::Gameplay);
}

void GameManager::BackToMainMenu() {
    ++run;
    // Has to precede ResetScene, which in Endless mode would advance the level and spare the bonus
    // orbs.
    SetGameMode(EGameMode::Normal);
    ChangeState(EGameState::MainMenu);
    ResetScene();
    if (SpawnerBehaviour* saucer = currentSpawner.Get()) GetScene().Destroy(&saucer->Object());
    currentSpawner.Reset();
    if (wallet) {
        wallet->AutoSaveOnCoinChange(true);
        wallet->Refresh();
    }
    OnBackToMenu.Invoke();
}

void GameManager::ResetScene() {
    const bool keepBonusOrbs = gameMode == EGameMode::Endless;
    // Only Endless advances here, so that the EnterGameplay that follows in the chaining sees the
    // next level.
    if (keepBonusOrbs) NextLevel();
    for (OrbBehaviour* orb : GetScene().FindObjectsOfType<OrbBehaviour>()) {
        if (keepBonusOrbs && orb->GetComponent<BonusOrbBehaviour>() != nullptr) continue;
        GetScene().Destroy(&orb->Object());
    }
    // A reset may register or drop resettables; walk a copy.
    const std::vector<Handle<ResetComponent>> snapshot = resettables;
    // The handle is asked again on each turn, because an earlier Reset may have destroyed a later
    // component.
    for (const auto& entry : snapshot)
        if (ResetComponent* component = entry.Get()) component->Reset();
}

void GameManager::NextLevel() {
    // The chest is given the level just finished, so it is asked before the progression moves on.
    if (gameMode == EGameMode::Normal && chest) chest->CheckShow(CurrentLevel());
    if (playerProgression) playerProgression->NextLevel();
    OnShownLevelChange.Invoke(CurrentLevel());
}

void GameManager::NextLevelEndless(Vector3 lastPosition) { StartCoroutine(CoNextLevelEndless(lastPosition, 1.0f)); }

// Waits out the fade in real time, which passes even at time scale 0, then enters the next level
// if the same run is still being played.
Routine GameManager::CoNextLevelEndless(Vector3 /*position*/, float time) {
    Log::Warning("[0] NextLevelEndless - CurrentLevel{}", CurrentLevel());
    OnEndlessFade.Invoke();
    const int chainedRun = run;
    co_await WaitRealtime{time};
    // Paused in the fade: the run stays paused, and the chaining goes on once it is resumed.
    co_await WaitUntil{[this, chainedRun] { return run != chainedRun || currentPhase != EGameState::Pause; }};
    // Back in the menu (or in a new run) by now: that run is over, and so is its chaining.
    const bool stillPlaying = currentPhase == EGameState::Gameplay;
    // The run number catches a menu visit followed by a new Endless run, where mode and phase
    // alone would look right again.
    if (run != chainedRun || gameMode != EGameMode::Endless || !stillPlaying) co_return;
    ResetScene();
    EnterGameplay();
}

void GameManager::CounsumeExtraLife() {
    if (!wallet || !wallet->HasExtraLives()) return;
    // The hearts counter follows the wallet's change.
    wallet->ConsumeExtraLife();
}

// ---- Application events ----

void GameManager::OnApplicationPause(bool /*paused*/) { OnApplicationEvent(); }
void GameManager::OnApplicationFocus(bool /*focused*/) { OnApplicationEvent(); }

void GameManager::OnApplicationEvent() {
    // Either direction pauses; a combined phase never equals Gameplay.
    if (currentPhase == EGameState::Gameplay) ChangeState(EGameState::Pause);
}

// ---- Game services ----

void GameManager::InitGameServices() {
    OnInitGameServices.Invoke();
    GameServices& services = GameServices::Instance();
    services.Activate();
    // The outcome is not used here; ReportScore and OnShowLeaderboard ask IsAuthenticated() when
    // they need it.
    services.Authenticate([](bool) {});
}

void GameManager::ReportScore(int score, LeaderboardType leaderboard) {
    GameServices& services = GameServices::Instance();
    if (!services.IsAuthenticated()) return;
    services.ReportScore(score, LeaderboardId(leaderboard), [](bool) {});
}

std::string GameManager::LeaderboardId(LeaderboardType leaderboard) const {
    if (leaderboard == LeaderboardType::Normal) return normalLeaderboardId;
    if (leaderboard == LeaderboardType::Endless) return endlessLeaderboardId;
    return "";
}

// While signed out, the request starts the sign-in instead, and the board opens only on a later
// request.
void GameManager::OnShowLeaderboard() {
    GameServices& services = GameServices::Instance();
    if (services.IsAuthenticated())
        services.ShowLeaderboardUI();
    else
        InitGameServices();
}

// ---- Phase registry ----

void GameManager::UpdateStateBehaviour(GameStateBehaviour& behaviour) {
    behaviour.SetEnabled(Overlaps(currentPhase, behaviour.RunInPhases()));
}

// During a phase switch new components go to the waiting list, which ChangeState merges
// afterwards. Either way the component is set for the current phase at once, without waiting for
// the next change.
void GameManager::RegisterToState(GameStateBehaviour& behaviour) {
    auto& target = lockUpdateState ? waitingList : phaseRegistered;
    const bool known = std::any_of(target.begin(), target.end(), [&](const auto& h) { return h.Same(&behaviour); });
    if (!known) target.emplace_back(&behaviour);
    UpdateStateBehaviour(behaviour);
}

void GameManager::UnregisterToState(GameStateBehaviour& behaviour) {
    std::erase_if(phaseRegistered, [&](const auto& h) { return h.Same(&behaviour); });
}

// Stores the phase before any behaviour is switched, because UpdateStateBehaviour compares masks
// with currentPhase. Asking for the current phase switches nothing and raises no event, but still
// does the registry upkeep at the end.
void GameManager::ChangeState(EGameState phase) {
    lockUpdateState = true;
    if (phase != currentPhase) {
        currentPhase = phase;
        // Switching hooks may unregister components; walk a copy.
        const std::vector<Handle<GameStateBehaviour>> snapshot = phaseRegistered;
        for (const auto& entry : snapshot)
            if (GameStateBehaviour* behaviour = entry.Get()) UpdateStateBehaviour(*behaviour);
        // Comes after the switching, so listeners find the snapshot's behaviours already set for
        // the new phase.
        ChangeStateEvent.Invoke(phase);
    }
    lockUpdateState = false;
    // These were enabled or disabled when they registered, so they only need adding, without
    // duplicates or handles whose component has gone.
    for (const auto& waiting : waitingList) {
        const bool known =
            std::any_of(phaseRegistered.begin(), phaseRegistered.end(), [&](const auto& h) { return h.Same(waiting); });
        if (!known && waiting) phaseRegistered.push_back(waiting);
    }
    waitingList.clear();
    std::erase_if(phaseRegistered, [](const auto& h) { return !h; });
}

// Duplicates are not filtered: a component added twice is reset twice, and each removal takes out
// one entry.
void GameManager::AddResettable(ResetComponent& component) { resettables.emplace_back(&component); }

void GameManager::RemoveResettable(ResetComponent& component) {
    auto it = std::find_if(resettables.begin(), resettables.end(), [&](const auto& h) { return h.Same(&component); });
    if (it != resettables.end()) resettables.erase(it);
}

}  // namespace moo
