#pragma once
// The hub of game flow: the phase registry, game modes, level and stage arithmetic, the saucer of
// each level, Endless chaining, the return to the menu and the leaderboard calls.

#include "core/EGameState.h"
#include "core/Singleton.h"
#include "economy/SkinManager.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Required.h"
#include "platform/core/Template.h"

#include <cstdint>
#include <string>
#include <vector>

namespace moo {

class GameStateBehaviour;
class ResetComponent;
class CameraManager;
class Camera;
class WalletManager;
class UIManager;
class PlayerProgressionManager;
class DirectionalLight;
class SceneObject;
class PlayBackgroundSoundtrack;
class AdsManager;
class SpawnerBehaviour;
class OrbBounce;
class ChestBehaviour;
struct BonusManager;

class GameManager : public Singleton<GameManager> {
public:
    enum class EGameMode : std::int32_t { Normal = 0, Endless = 1 };
    enum class LeaderboardType : std::int32_t { Normal = 0, Endless = 1 };

    GameManager();
    ~GameManager() override;

    // Scene configuration.
    std::vector<Template> spawnerTemplates;      // per mode: entry 0 Normal, 1 Endless
    std::vector<Template> bossTemplatesNormal;   // "Different Boss for each Stage. Normal Mod"
    std::vector<Template> bossTemplatesEndless;  // "Different Boss for each Stage. Endless Mod"
    int levelToUnlockEndless = 100;
    BonusManager* bonus = nullptr;
    /// "Current phase. Modifing it change the start phase."
    EGameState currentPhase = EGameState::Bootstrap;
    std::string normalLeaderboardId;
    std::string endlessLeaderboardId;
    /// The interface and presentation objects the hub hands out. Each sets its own as it wakes (the
    /// game manager wakes first); the flow never calls them, it raises the events below.
    Required<CameraManager> cameraManager{this, "cameraManager"};
    Required<UIManager> uiManager{this, "uiManager"};
    Required<PlayBackgroundSoundtrack> backgroundSoundtrack{this, "backgroundSoundtrack"};
    Required<AdsManager> adsManager{this, "adsManager"};

    Event<EGameMode> OnChangeGameMode;
    Event<> OnChangeWeapon;
    Event<> OnChangeCowSkin;
    Event<EGameState> ChangeStateEvent;

    // What the interface and the presentation follow. The flow and the model raise these and never
    // call a widget, the camera or the soundtrack themselves.
    /// A level begins; true for a boss level.
    Event<bool> OnLevelStart;
    /// The level the level bar names has changed.
    Event<int> OnShownLevelChange;
    /// A level's progress: the goal its bar starts from, then each advance.
    Event<int> OnLevelGoal;
    Event<int> OnLevelAdvance;
    /// The streak bonus a level begins with, in per cent.
    Event<float> OnStreakBonus;
    /// Endless: the fade between two chained levels begins.
    Event<> OnEndlessFade;
    /// Back at the menu at the end of a run.
    Event<> OnBackToMenu;
    /// An orb came down on the floor hard enough to shake the view.
    Event<const OrbBounce&> OnOrbImpact;
    /// Start-up, once the references are found and before the game services sign in: the analytics
    /// start here.
    Event<> OnActivateAnalytics;
    /// The game services are started (at start-up, and by a leaderboard request while signed out);
    /// the analytics record it.
    Event<> OnInitGameServices;

    // Properties.
    EGameMode GameMode() const { return gameMode; }
    void SetGameMode(EGameMode mode);
    EGameState CurrentPhase() const { return currentPhase; }
    int LevelToUnlockEndless() const { return levelToUnlockEndless; }
    int StageLength() const { return stageLength; }
    void SetStageLength(int value);
    SpawnerBehaviour* CurrentSpawner() const;
    const SkinManager::WeaponData& CurrentWeaponData() const { return currentWeaponData; }
    void SetCurrentWeaponData(const SkinManager::WeaponData& data) { currentWeaponData = data; }
    const SkinManager::PlayerData& CurrentCowData() const { return currentCowData; }
    void SetCurrentCowData(const SkinManager::PlayerData& data) { currentCowData = data; }
    SkinManager* GetSkinManager() const { return skinManager.Get(); }
    WalletManager* GetWalletManager() const { return wallet.Get(); }
    BonusManager* GetBonusManager() const { return bonus; }
    PlayerProgressionManager* PlayerProgression() const { return playerProgression.Get(); }
    CameraManager* GetCameraManager() const { return cameraManager.Get(); }
    Camera* MainCamera() const;
    DirectionalLight* GetDirectionalLight() const { return directionalLight.Get(); }
    SceneObject* Player() const { return player.Get(); }
    UIManager* GetUIManager() const { return uiManager.Get(); }
    AdsManager* GetAdsManager() const { return adsManager.Get(); }
    PlayBackgroundSoundtrack* BackgroundSoundtrack() const { return backgroundSoundtrack.Get(); }
    /// The level counter of the current mode.
    int CurrentLevel() const;

    // Game flow.
    void StartGame(int mode);
    void EnterGameplay();
    void BackToMainMenu();
    void ResetScene();
    void NextLevel();
    void NextLevelEndless(Vector3 lastPosition);
    void CounsumeExtraLife();

    // Level arithmetic.
    bool IsBossLevel() const;
    int GetCurrentStage() const { return LevelToStage(CurrentLevel()); }
    int LevelToStage(int level) const;
    int StageToInitialLevel(int stage) const;
    bool IsNewStage() const;
    bool IsFirstEndlessLevel() const;
    int FirstEndlessLevel() const;

    // Game services.
    void InitGameServices();
    void ReportScore(int score, LeaderboardType leaderboard);
    void OnShowLeaderboard();
    /// The identifier of the mode's leaderboard; empty for a type that has none.
    std::string LeaderboardId(LeaderboardType leaderboard) const;

    // Phase registry.
    void RegisterToState(GameStateBehaviour& behaviour);
    void UnregisterToState(GameStateBehaviour& behaviour);
    void ChangeState(EGameState phase);
    /// For interface controls: the integer is the flag value itself (4 is Gameplay).
    void ChangeState(int phaseIndex) { ChangeState(static_cast<EGameState>(phaseIndex)); }
    void AddResettable(ResetComponent& component);
    void RemoveResettable(ResetComponent& component);
    std::size_t RegisteredCount() const { return phaseRegistered.size(); }
    std::size_t ResettableCount() const { return resettables.size(); }

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    void UpdateStateBehaviour(GameStateBehaviour& behaviour);
    void FindReferences();
    void OnApplicationEvent();
    Routine CoNextLevelEndless(Vector3 position, float time);
    const Template* ChooseSpawnerTemplate(bool isBoss, int stage) const;

    int stageLength = 10;
    EGameMode gameMode = EGameMode::Normal;
    /// Counts the runs begun by StartGame; a chaining started in one run never enters a level of another.
    int run = 0;
    Handle<SpawnerBehaviour> currentSpawner;
    Vector3 endlessStartUfoPostion;
    SkinManager::WeaponData currentWeaponData;
    SkinManager::PlayerData currentCowData;

    Handle<Camera> mainCamera;
    Required<WalletManager> wallet{this, "wallet"};
    Required<PlayerProgressionManager> playerProgression{this, "playerProgression"};
    Required<DirectionalLight> directionalLight{this, "directionalLight"};
    Required<SceneObject> player{this, "player"};
    Required<SkinManager> skinManager{this, "skinManager"};
    Required<ChestBehaviour> chest{this, "chest"};

    std::vector<Handle<GameStateBehaviour>> phaseRegistered;
    std::vector<Handle<GameStateBehaviour>> waitingList;
    bool lockUpdateState = false;
    std::vector<Handle<ResetComponent>> resettables;
};

}  // namespace moo
