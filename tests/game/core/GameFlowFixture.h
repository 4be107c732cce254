#pragma once
// A small game scene: the game manager with its managers as children, a player, a camera and
// saucer templates that record which one was made.

#include "support/GameFixture.h"

#include "bonuses/BonusManager.h"
#include "bonuses/BonusOrbBehaviour.h"
#include "bonuses/CoinPackBonus.h"
#include "core/GameManager.h"
#include "core/GameStateBehaviour.h"
#include "economy/PlayerProgressionManager.h"
#include "economy/SkinManager.h"
#include "economy/WalletManager.h"
#include "orbs/SpawnerBehaviour.h"
#include "orbs/SpawnerMovement.h"
#include "orbs/UFOModelKeeper.h"
#include "platform/core/Paths.h"
#include "platform/services/GameServices.h"
#include "platform/storage/SaveThread.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"
#include "player/PlayerShoot.h"
#include "presentation/CameraManager.h"
#include "scene/AdsScreens.h"
#include "services/AdsManager.h"
#include "services/HouseAdsPackage.h"
#include "services/UIHouseAds.h"
#include "support/TempFolder.h"
#include "ui/UIFade.h"
#include "ui/UILevelProgression.h"
#include "ui/UIManager.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace moo::test {

class GameFlowFixture : public GameFixture {
protected:
    GameFlowFixture() {
        // A folder of its own: ctest runs tests side by side in separate processes.
        dataDir = MakeTempFolder("moo-flow");
        Paths::SetDataFolder(dataDir);
        GameServices::Instance().Shutdown();
    }
    ~GameFlowFixture() override {
        scene.reset();
        GameServices::Instance().Shutdown();
        // Saves still being written, and the settings changed, land in the folder before it goes.
        StoredSettings::Close();
        SaveThread::Instance().Flush();
        std::filesystem::remove_all(dataDir);
    }

    /// A pool entry whose bonus is a bare pickup of the kind (a coin pack underneath: the kind is data).
    static BonusManager::BonusData BonusEntry(BonusManager::EBonusType kind) {
        BonusManager::BonusData entry;
        entry.bonusType = kind;
        entry.bonusTemplate = Template("Bonus", [kind](SceneObject& root) {
            root.CreateChild("Model");
            root.AddComponent<CoinPackBonus>([kind](CoinPackBonus& b) { b.bonusType = kind; });
        });
        return entry;
    }

    static Template SaucerTemplate(const std::string& name, Vector3 pose) {
        return Template(
            name,
            [](SceneObject& root) {
                root.AddComponent<SpawnerBehaviour>();
                root.AddComponent<SpawnerMovement>();
                root.CreateChild("Model")->AddComponent<UFOModelKeeper>();
            },
            pose);
    }

    /// Builds the scene; the game manager is created first, as the scene builder guarantees.
    void BuildGame(int normalLevel = 1) {
        Scene::BuildScope build(*scene);
        SceneObject* managerObject = scene->CreateObject("GameManager");
        manager = managerObject->AddComponent<GameManager>([this](GameManager& m) {
            m.spawnerTemplates = {SaucerTemplate("SaucerNormal", {0.f, 4.f, 0.f}),
                                  SaucerTemplate("SaucerEndless", {0.f, 4.f, 0.f})};
            m.bossTemplatesNormal = {SaucerTemplate("BossNormal0", {0.f, 3.f, 0.f}),
                                     SaucerTemplate("BossNormal1", {0.f, 3.f, 0.f})};
            m.bossTemplatesEndless = {SaucerTemplate("BossEndless0", {0.f, 3.f, 0.f})};
            m.currentPhase = startPhase;
            m.normalLeaderboardId = "normal";
            m.endlessLeaderboardId = "endless";
        });
        wallet = managerObject->CreateChild("Wallet")->AddComponent<WalletManager>();
        ui = managerObject->CreateChild("UI")->AddComponent<UIManager>();
        AddHubWidgets();
        progression = managerObject->CreateChild("Progression")->AddComponent<PlayerProgressionManager>();
        PlayerProgression record;
        record.normalLevel = normalLevel;
        progression->SetProgressionData(record);
        managerObject->CreateChild("Skins")->AddComponent<SkinManager>();
        ads = managerObject->CreateChild("Ads")->AddComponent<AdsManager>();
        SceneObject* playerObject = scene->CreateObject("Player");
        playerObject->SetTag("Player");
        playerObject->AddComponent<PlayerShoot>();
        SceneObject* cameraObject = scene->CreateObject("Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<CameraManager>();
        scene->Wake(*manager);
    }

    /// The hub's level bar and stage fade, as the play screen has them.
    void AddHubWidgets() {
        SceneObject* barObject = ui->Object().CreateChild("Level Bar");
        barObject->AddComponent<RectTransform>();
        auto text = [&](const char* name) { return barObject->CreateChild(name)->AddComponent<UIText>(); };
        UIText* current = text("Current");
        UIText* next = text("Next");
        auto* slider = barObject->CreateChild("Track")->AddComponent<UISlider>();
        bar = barObject->AddComponent<UILevelProgression>([&](UILevelProgression& b) {
            b.currentLevelField = current;
            b.nextLevelField = next;
            b.levelProgressionSlider = slider;
        });
        ui->levelProgressionBars.push_back(bar);
        SceneObject* fadeObject = ui->Object().CreateChild("Fade");
        fadeObject->AddComponent<RectTransform>();
        fade = fadeObject->AddComponent<UIUtils::UIFade>([](UIUtils::UIFade& f) { f.onEnable = false; });
        ui->fadeImage = fade;
    }
    int BarMax() const { return static_cast<int>(bar->levelProgressionSlider->MaxValue()); }
    int BarValue() const { return static_cast<int>(bar->levelProgressionSlider->Value()); }
    std::string BarLevel() const { return bar->currentLevelField->text; }

    /// Builds the scene and runs its first frame, in which the manager applies the start phase.
    void StartGameScene(int normalLevel = 1) {
        BuildGame(normalLevel);
        StepFrame();
    }

    /// The house ads behind the ads manager, as the game scene has them; with consent given their
    /// first video is loaded on return.
    void UseHouseAds(bool consent = true) {
        {
            Scene::BuildScope build(*scene);
            houseAds = &AdsScreens::BuildHouseAds(*scene, adsTuning);
        }
        ads->SetAdsPackage(std::make_unique<HouseAdsPackage>(houseAds, adsTuning));
        if (!consent) return;
        ads->AcceptConsent();
        StepSeconds(adsTuning.loadSeconds);
    }
    void StepSeconds(float seconds) { StepFrames(static_cast<int>(seconds * 60.f) + 1); }
    /// Lets the video on screen run to its end, then closes it as the player does.
    void WatchVideo() {
        ASSERT_TRUE(houseAds->IsShowing());
        StepSeconds(houseAds->SecondsLeft());
        ASSERT_TRUE(houseAds->Finished());
        houseAds->closeButton->onClick.Invoke();
    }

    /// The progression at that Normal level, the rest of it kept.
    void SetNormalLevel(int level) {
        PlayerProgression record = progression->ProgressionData();
        record.normalLevel = level;
        progression->SetProgressionData(record);
    }

    std::string SaucerName() const {
        SpawnerBehaviour* s = manager->CurrentSpawner();
        return s ? s->Object().Name() : "";
    }

    EGameState startPhase = EGameState::MainMenu;
    std::filesystem::path dataDir;
    GameManager* manager = nullptr;
    WalletManager* wallet = nullptr;
    UIManager* ui = nullptr;
    UILevelProgression* bar = nullptr;
    UIUtils::UIFade* fade = nullptr;
    PlayerProgressionManager* progression = nullptr;
    AdsManager* ads = nullptr;
    AdsTuning adsTuning;
    UIHouseAds* houseAds = nullptr;
};

}  // namespace moo::test
