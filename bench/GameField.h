#pragma once
// The real game scene for the benchmarks, built by the game's own templates: boss level 20 in play,
// kept at a load (orbs, coins, shots, hit sparks) between frames with the game's templates. The cow
// is shielded by the game's own invincibility so that the level goes on; the built-in player closes
// the tutorials and steers, outside the timing.

#include "bonuses/CoinBehaviour.h"
#include "core/GameManager.h"
#include "economy/PlayerProgressionManager.h"
#include "economy/WalletManager.h"
#include "orbs/OrbBehaviour.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/EngineState.h"
#include "player/PlayerInvincibility.h"
#include "player/PlayerShoot.h"
#include "player/Projectile.h"
#include "scene/GameScene.h"
#include "scene/OrbTemplates.h"
#include "tools/AutoplayPlayer.h"

#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace moo::bench {

struct Load {
    int orbs, coins, shots, particles;
};
constexpr Load Heaviest{120, 300, 150, 6};
constexpr Load Usual{8, 6, 6, 0};
constexpr int BossLevel = 20;

/// The game's data folder, of this run's own: benchmarks of other builds may run at the same time.
inline std::filesystem::path DataFolder() {
    return std::filesystem::temp_directory_path() / ("moo-bench-scene-" + std::to_string(getpid()));
}

/// The game scene in play at the boss level, kept at a load between frames.
class GameField {
public:
    explicit GameField(bool draw) : app(Settings(draw)) {
        std::filesystem::remove_all(DataFolder());
        Paths::SetDataFolder(DataFolder());
        EngineState::Reset(11);
        app.Start();
        app.Scenes().Register(GameScene::Name, &GameScene::Build);
        app.Scenes().LoadNow(GameScene::Name);
        manager = GameManager::Instance();
        // The splash's timer opens the menu; a game started before it would be sent back there.
        for (int i = 0; i < 600 && manager->CurrentPhase() != EGameState::MainMenu; ++i) app.RunFrame();
        manager->PlayerProgression()->ForceNormalLevel(BossLevel);
        manager->StartGame(static_cast<int>(GameManager::EGameMode::Normal));
        for (int i = 0; i < 600 && manager->CurrentPhase() != EGameState::Gameplay; ++i) Frame();
        for (int i = 0; i < 120; ++i) {  // the boss comes in
            TopUp(Load{0, 0, 0, 0});
            Frame();
        }
    }

    bool Playing() const { return manager->CurrentPhase() == EGameState::Gameplay; }
    std::string Phase() const { return ToString(manager->CurrentPhase()); }
    Scene& ActiveScene() { return *app.Scenes().Active(); }

    /// Makes what is missing of the load with the game's templates; how many it made.
    int TopUp(const Load& load) {
        int made = 0;
        Scene& scene = ActiveScene();
        if (SceneObject* player = manager->Player())
            if (auto* shield = player->GetComponent<PlayerInvincibility>(); shield && !shield->IsActive())
                shield->ActiveInvincibility(1e6f);
        const OrbTemplates& orbs = OrbTemplates::Shared();
        const auto& shapes = orbs.Tuning().orbTemplates;
        for (auto n = Count<OrbBehaviour>(); n < load.orbs; ++n) {
            const Template spawn = orbs.SpawnTemplate(shapes[static_cast<std::size_t>(n) % shapes.size()].name);
            SceneObject* orb = scene.Instantiate(
                spawn, Vector3{Random::Range(-2.4f, 2.4f), Random::Range(0.f, 4.f), 0.f}, Quaternion::Identity());
            orb->GetComponent<OrbBehaviour>()->Init(1000000);
            ++made;
        }
        const auto& coins = manager->GetWalletManager()->dropPool.coinTypes;
        for (auto n = Count<CoinBehaviour>(); n < load.coins && !coins.empty(); ++n, ++made)
            scene.Instantiate(coins[static_cast<std::size_t>(n) % coins.size()].objectTemplate,
                              Vector3{Random::Range(-2.6f, 2.6f), Random::Range(-3.f, 4.f), 0.f},
                              Quaternion::Identity());
        const auto* shoot = manager->Player() ? manager->Player()->GetComponent<PlayerShoot>() : nullptr;
        // As the cow fires them: from the scene's pool of shots, to which they go back.
        for (auto n = Count<Projectile>(); shoot != nullptr && n < load.shots; ++n, ++made)
            Projectile::Launch(scene, shoot->projectileTemplate,
                               Vector3{Random::Range(-2.6f, 2.6f), Random::Range(-3.f, 4.5f), 0.f}, 0);
        for (auto n = sparks.size(); static_cast<int>(n) < load.particles; ++n)
            sparks.emplace_back(scene.Instantiate(orbs.HitSpark(),
                                                  Vector3{Random::Range(-2.f, 2.f), Random::Range(-3.f, 3.f), 0.f},
                                                  Quaternion::Identity()));
        // A spark switches itself off at its end.
        std::erase_if(sparks, [&scene](const Handle<SceneObject>& s) {
            if (s && !s->ActiveSelf()) scene.Destroy(s.Get());
            return !s || !s->ActiveSelf();
        });
        return made;
    }

    /// The built-in player closes the tutorials and steers; it is a tool, not the game, and is
    /// left out of the timing.
    void Steer() { bot.Step(); }
    void Frame() {
        Steer();
        app.RunFrame();
    }
    /// Kept a call of its own, so that an instruction count can be taken of the timed frames alone
    /// (callgrind's --toggle-collect='*GameField::TimedFrame*').
    [[gnu::noinline]] void TimedFrame() { app.RunFrame(); }
    double LastPhysicsSeconds() const { return app.Runner().LastPhysicsSeconds(); }
    void Render() { app.Render().Render(ActiveScene()); }
    /// Draws frames until the hidden screens are warmed, as the game's first frames on the menu do.
    void WarmUp() {
        while (app.Render().Warming()) Render();
    }
    SDL_Renderer* Sdl() { return app.Render().SdlRenderer(); }
    /// Draws the frame with every art at its exact size, as the game's screenshots are, and writes it.
    bool Screenshot(const std::string& path) {
        app.Render().Textures().SetExactSizes(true);
        Render();
        app.Render().Textures().SetExactSizes(false);
        return app.Render().SaveScreenshot(path);
    }

private:
    static ApplicationSettings Settings(bool draw) {
        ApplicationSettings s;
        s.headless = true;
        s.drawFrames = draw;
        return s;
    }
    template <class T>
    int Count() {
        return static_cast<int>(ActiveScene().FindObjectsOfType<T>().size());
    }

    Application app;
    AutoplayPlayer bot;
    GameManager* manager = nullptr;
    std::vector<Handle<SceneObject>> sparks;
};

}  // namespace moo::bench
