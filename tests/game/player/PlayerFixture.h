#pragma once
// The game manager with its managers, a camera and the player as the scene builds it, stepped
// through the whole frame: input, physics, per-frame hooks, routines and tweens.

#include "game/core/GameFlowFixture.h"

#include "platform/input/Input.h"
#include "platform/input/ScriptedFinger.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenManager.h"
#include "player/PlayerShoot.h"
#include "player/Projectile.h"
#include "scene/GameScene.h"
#include "scene/PlayFieldBuilder.h"
#include "scene/PlayerBuilder.h"

#include <vector>

namespace moo::test {

class PlayerFixture : public GameFlowFixture {
protected:
    PlayerFixture() {
        GameScene::ConfigureLayers();
        Time::SetFixedDeltaTime(1.f / 60.f);
    }
    ~PlayerFixture() override {
        finger.reset();
        scene.reset();
    }

    /// The scene with the player; the phase is MainMenu after the first frame.
    void BuildPlayerGame() {
        {
            Scene::BuildScope build(*scene);
            SceneObject* managerObject = scene->CreateObject("GameManager");
            manager =
                managerObject->AddComponent<GameManager>([](GameManager& m) { m.currentPhase = EGameState::MainMenu; });
            wallet = managerObject->CreateChild("Wallet")->AddComponent<WalletManager>();
            ui = managerObject->CreateChild("UI")->AddComponent<UIManager>();
            progression = managerObject->CreateChild("Progression")->AddComponent<PlayerProgressionManager>();
            managerObject->CreateChild("Skins")->AddComponent<SkinManager>();
            SceneObject* cameraObject = scene->CreateObject("Main Camera");
            cameraObject->SetTag("MainCamera");
            cameraObject->transform.SetPosition({0.f, 0.f, -10.f});
            cameraObject->AddComponent<Camera>();
            cameraObject->AddComponent<CameraManager>([](CameraManager& m) {
                m.gameplayY = 0.f;  // the play field is centred on the origin, as the game scene has it
                m.mainMenuY = 0.f;
            });
            player = PlayerBuilder::Build(*scene, *manager);
            scene->Wake(*manager);
        }
        shoot = player->GetComponent<PlayerShoot>();
        Frame();
    }

    /// The player of the scene builder on the real play field, with the level's real saucer.
    void BuildLevelScene(int normalLevel) {
        PlayFieldBuilder::ConfigureCollisions();
        {
            Scene::BuildScope build(*scene);
            SceneObject* managerObject = scene->CreateObject("GameManager");
            manager = managerObject->AddComponent<GameManager>([](GameManager& m) {
                m.currentPhase = EGameState::MainMenu;
                PlayFieldBuilder::ConfigureGameManager(m);
            });
            wallet = managerObject->CreateChild("Wallet")->AddComponent<WalletManager>();
            ui = managerObject->CreateChild("UI")->AddComponent<UIManager>();
            progression = managerObject->CreateChild("Progression")->AddComponent<PlayerProgressionManager>();
            PlayerProgression record;
            record.normalLevel = normalLevel;
            progression->SetProgressionData(record);
            managerObject->CreateChild("Skins")->AddComponent<SkinManager>(
                [](SkinManager& s) { s.spawnerModels = PlayFieldBuilder::SaucerModels(); });
            SceneObject* cameraObject = scene->CreateObject("Main Camera");
            cameraObject->SetTag("MainCamera");
            cameraObject->transform.SetPosition({0.f, 0.f, -10.f});
            auto* camera = cameraObject->AddComponent<Camera>();
            cameraObject->AddComponent<CameraManager>([](CameraManager& m) {
                m.gameplayY = 0.f;  // the play field is centred on the origin, as the game scene has it
                m.mainMenuY = 0.f;
            });
            PlayFieldBuilder::Build(*scene, *camera);
            player = PlayerBuilder::Build(*scene, *manager);
            scene->Wake(*manager);
        }
        shoot = player->GetComponent<PlayerShoot>();
    }

    /// Builds the scene and enters gameplay, which runs the player's first-run set-up.
    void StartPlaying() {
        BuildPlayerGame();
        manager->ChangeState(EGameState::Gameplay);
        Frame();
    }

    /// One frame through the frame runner.
    void Frame(double dt = 1.0 / 60.0) { StepFrame(dt); }
    void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    /// Frames until the predicate holds, at most `limit`; false when it never did.
    template <class Pred>
    bool FramesUntil(Pred pred, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            Frame();
        }
        return pred();
    }

    /// The screen point (output pixels, y down) above a world x, low on the screen.
    static Vector2 ScreenAbove(float worldX, float screenY = 800.f) {
        const float halfWidth = 5.f * 540.f / 960.f;
        return {(worldX / (2.f * halfWidth) + 0.5f) * 540.f, screenY};
    }
    float PlayerX() const { return player->transform.Position().x; }
    std::vector<Projectile*> Shots() const { return scene->FindObjectsOfType<Projectile>(); }
    Animator* CowAnimator() const { return player->GetComponentInChildren<Animator>(); }

    std::unique_ptr<ScriptedFinger> finger = std::make_unique<ScriptedFinger>();
    SceneObject* player = nullptr;
    PlayerShoot* shoot = nullptr;
};

}  // namespace moo::test
