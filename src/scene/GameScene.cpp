#include "scene/GameScene.h"

#include "core/ComfortSettings.h"
#include "core/GameManager.h"
#include "core/OnStateExecute.h"
#include "core/PauseTimeScaler.h"
#include "core/WaitToAction.h"
#include "economy/PlayerProgressionManager.h"
#include "economy/SkinManager.h"
#include "economy/SkinsTuning.h"
#include "economy/UnlockSystem.h"
#include "economy/WalletManager.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/CameraManager.h"
#include "presentation/PlayBackgroundSoundtrack.h"
#include "scene/AdsScreens.h"
#include "scene/CompanionBuilder.h"
#include "scene/DeveloperTools.h"
#include "scene/EconomyBuilder.h"
#include "scene/FlowScreens.h"
#include "scene/NavigationBuilder.h"
#include "scene/PlayFieldBuilder.h"
#include "scene/PlayerBuilder.h"
#include "scene/SaveNoticeBuilder.h"
#include "scene/SceneCheck.h"
#include "scene/ServicesBuilder.h"
#include "scene/SkinsBuilder.h"
#include "scene/TutorialOverlays.h"
#include "services/AdsManager.h"
#include "services/HouseAdsPackage.h"
#include "services/UIHouseAds.h"
#include "ui/UIManager.h"

#include <memory>
#include <optional>
#include <vector>

namespace moo {
namespace {

// Creates a named child with its own source, routed to the Music group. Callers that want an
// effect rather than music overwrite the group on the returned source. The strings passed in are
// literals, so the captured pointers stay valid.
AudioSource* MusicSource(SceneObject& parent, const char* name, const char* clip, bool loop) {
    return parent.CreateChild(name)->AddComponent<AudioSource>([clip, loop](AudioSource& a) {
        a.clip = AudioLibrary::Get(clip);
        a.group = AudioMixer::Main().FindGroup("Music");
        a.loop = loop;
    });
}

// The play music with its jingle, and the menu's own loop.
void BuildMusic(SceneObject& flow) {
    AudioSource* jingle = MusicSource(flow, "Start Jingle", "start", false);
    jingle->group = AudioMixer::Main().FindGroup("SFX");
    AudioSource* gameplay = MusicSource(flow, "Gameplay Music", "music_gameplay", true);
    AudioSource* boss = MusicSource(flow, "Boss Music", "music_boss", true);
    flow.AddComponent<PlayBackgroundSoundtrack>([=](PlayBackgroundSoundtrack& p) {
        for (const char* track : {"music_gameplay", "music_gameplay_bright", "music_gameplay_dark"})
            p.gameplayClip.push_back(ClipData{AudioLibrary::Get(track), AudioMixer::Main().FindGroup("Music")});
        p.gameStartAudioSource = jingle;
        p.gameplayAudioSource = gameplay;
        p.bossAudioSource = boss;
    });
    AudioSource* menu = MusicSource(flow, "Menu Music", "music_menu", true);
    flow.CreateChild("Menu Music Phases")->AddComponent<OnStateExecute>([menu](OnStateExecute& e) {
        e.SetRunInPhases(EGameState::MainMenu);
        e.OnEnableAction.AddPersistent([menu] { menu->Play(); });
        e.OnDisableAction.AddPersistent([menu] { menu->Stop(); });
    });
}

/// Each background brings its menu colour, at the background's place in the list; the background's
/// own UI colour reaches the hub through the skin manager.
void FollowBackgroundColours(UIManager& ui, SkinManager& skins, const SkinsTuning& tuning) {
    ui.powerUpColors.clear();
    for (const BackgroundSkinTuning& background : tuning.backgrounds) ui.powerUpColors.push_back(background.menu);
    if (ui.powerUpColors.empty()) ui.powerUpColors.push_back(BackgroundSkinTuning{}.menu);
    UIManager* hub = &ui;
    SkinManager* manager = &skins;
    skins.OnBackgroundApplied.AddPersistent([hub, manager](const BackgroundData& applied) {
        const auto& all = manager->backgroundData;
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].name == applied.name) hub->ChangeUIColor(static_cast<int>(i));
    });
}

}  // namespace

// Gives the layers their names before anything looks one up. Orbs, for example, ask for the layer
// called "Orb" while they are being built and must get 11. The four builders then set up
// collisions between the named layers, so the names have to stay above these calls.
void GameScene::ConfigureLayers() {
    Layers::SetName(8, "UFOLimits");
    Layers::SetName(9, "InvulnerablePlayer");
    Layers::SetName(10, "Projectile");
    Layers::SetName(11, "Orb");
    Layers::SetName(12, "Player");
    Layers::SetName(13, "Walls");
    Layers::SetName(14, "Pickup");
    Layers::SetName(15, "Saucer");
    PlayerBuilder::ConfigureCollisions();
    PlayFieldBuilder::ConfigureCollisions();
    EconomyBuilder::ConfigureCollisions();
    CompanionBuilder::ConfigureCollisions();
}

void GameScene::Build(Scene& scene) {
    ConfigureLayers();
    // One physics step per frame at 60 frames per second keeps motion smooth without interpolation.
    Time::SetFixedDeltaTime(1.f / 60.f);
    // The player's comfort choices hold from the first frame.
    ComfortSettings::Apply();
    // Everything wakes when the scope ends; the check runs after, once the interface objects have
    // joined the game manager.
    std::optional<Scene::BuildScope> build(std::in_place, scene);

    SceneObject* camera = scene.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform.SetPosition({0.f, 0.f, -10.f});
    camera->AddComponent<Camera>([](Camera& c) { c.orthographicSize = 5.f; });
    camera->AddComponent<CameraManager>([](CameraManager& m) {
        // The play field is centred on the origin; the menu looks at the same view.
        m.gameplayY = 0.f;
        m.mainMenuY = 0.f;
        m.shopY = -1.5f;
    });

    PlayFieldBuilder::Build(scene, *camera->GetComponent<Camera>());

    SceneObject* light = scene.CreateObject("Directional Light");
    light->AddComponent<DirectionalLight>();

    // The backdrop fills the view: 9:16 at orthographic size 5.
    SceneObject* backdrop = scene.CreateObject("Background");
    for (const char* layer : {"sky", "ground"}) {
        backdrop->CreateChild(layer)->AddComponent<SpriteRenderer>([layer](SpriteRenderer& r) {
            r.sprite = std::string("background/farm/") + layer;
            r.size = {5.625f, 10.f};
            r.sortingLayerName = "Background";
            r.sortingOrder = std::string(layer) == "sky" ? 0 : 1;
        });
    }

    SceneObject* managerObject = scene.CreateObject("GameManager");
    GameManager* manager = managerObject->AddComponent<GameManager>([](GameManager& m) {
        PlayFieldBuilder::ConfigureGameManager(m);
        m.currentPhase = EGameState::Bootstrap;
        m.normalLeaderboardId = "moo.normal";
        m.endlessLeaderboardId = "moo.endless";
    });
    UIManager* uiManager = managerObject->CreateChild("UI")->AddComponent<UIManager>();
    SkinManager* skins = managerObject->CreateChild("Skins")->AddComponent<SkinManager>(
        [](SkinManager& s) { s.spawnerModels = PlayFieldBuilder::SaucerModels(); });
    // The house ads stand behind the ads manager's gate; their screens exist before it wakes.
    const AdsTuning& adsTuning = AdsTuning::Shared();
    UIHouseAds* houseAds = &AdsScreens::BuildHouseAds(scene, adsTuning);
    managerObject->CreateChild("Ads")->AddComponent<AdsManager>([&](AdsManager& a) {
        a.adsOnLevel = adsTuning.adsOnLevel;
        a.SetAdsPackage(std::make_unique<HouseAdsPackage>(houseAds, adsTuning));
    });
    const EconomyTuning& economy = EconomyTuning::Shared();
    SceneObject* wallet = EconomyBuilder::AddWallet(*managerObject, economy);
    SceneObject* progression = EconomyBuilder::AddProgression(*managerObject, economy);

    UnlockSystem* unlockSystem = scene.CreateObject("UnlockSystem")->AddComponent<UnlockSystem>();

    SceneObject* player = PlayerBuilder::Build(scene, *manager);
    SkinsBuilder::AddAbilityLoaders(*managerObject);
    SkinsBuilder::Configure(*skins, scene, *player, *backdrop, SkinsTuning::Shared());
    FollowBackgroundColours(*uiManager, *skins, SkinsTuning::Shared());

    SceneObject* flow = scene.CreateObject("Flow");
    flow->AddComponent<PauseTimeScaler>([](PauseTimeScaler& p) { p.SetRunInPhases(EGameState::Pause); });
    BuildMusic(*flow);
    // The splash: once the bootstrap phase has shown the logo for a moment, the menu opens.
    auto* toMenu = flow->AddComponent<WaitToAction>([manager](WaitToAction& w) {
        w.time = 1.0f;
        w.actions.AddPersistent([manager] { manager->ChangeState(EGameState::MainMenu); });
    });
    flow->AddComponent<OnStateExecute>([toMenu](OnStateExecute& e) {
        e.SetRunInPhases(EGameState::Bootstrap);
        e.OnEnableAction.AddPersistent([toMenu] { toMenu->StartAction(); });
    });

    FlowScreens::Build(scene, *manager, *uiManager);
    EconomyBuilder::Build(scene, *manager, *uiManager, economy);
    TutorialOverlays::Build(scene, *manager);
    DeveloperTools::Build(scene);
    SaveNoticeBuilder::Build(scene, *managerObject);
    NavigationBuilder::Build(scene);
    ServicesBuilder::Build(scene, *manager, *skins, *unlockSystem);
    AdsScreens::BuildConsent(scene, economy.shop);

    // Start-up order: the game manager first; the unlock system and the UI hub before the wallet and
    // the progression manager, whose load handlers feed both; the rest wakes as built.
    scene.Wake(*manager);
    scene.Wake(*unlockSystem);
    scene.Wake(*uiManager);
    scene.Wake(*wallet->GetComponent<WalletManager>());
    scene.Wake(*progression->GetComponent<PlayerProgressionManager>());
    build.reset();
    SceneCheck::MissingReferences(scene);
}

}  // namespace moo
