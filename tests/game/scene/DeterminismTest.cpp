// The same seed and the same (scripted) input give the same game, frame for frame.

#include "core/ComfortSettings.h"
#include "core/GameManager.h"
#include "economy/PlayerProgressionManager.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/runtime/Application.h"
#include "platform/storage/StoredSettings.h"
#include "scene/GameScene.h"
#include "scene/GameState.h"
#include "support/TempFolder.h"
#include "tools/AutoplayPlayer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace moo::test {
namespace {

// Plays the game scene headless with the autoplay bot and folds the state it ends in into one
// 64-bit hash. PlayAndHash does a whole run, and HashTree walks the objects left in the scene,
// feeding Mix. The runs share process-wide state, so each one resets the engine and takes a new
// data folder before it starts.
struct RunResult {
    std::uint64_t hash = 0;
    long objects = 0;
    int level = 0;
};

// Order matters: from 0, mixing 0 then 1 gives the multiplier, while 1 then 0 gives its square,
// wrapped to 64 bits.
void Mix(std::uint64_t& h, std::uint64_t v) { h = (h ^ v) * 0x100000001B3ull; }

void HashTree(std::uint64_t& h, long& count, const SceneObject& o) {
    ++count;
    Mix(h, std::hash<std::string>{}(o.Name()));
    Mix(h, o.ActiveSelf() ? 1u : 0u);
    const Vector3 p = o.transform.Position();
    // The exact bits are hashed, with no tolerance, so even a last-digit drift in a position
    // changes the result.
    Mix(h, std::bit_cast<std::uint32_t>(p.x));
    Mix(h, std::bit_cast<std::uint32_t>(p.y));
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
        if (o.Child(i)->IsAlive()) HashTree(h, count, *o.Child(i));
}

/// `beforeStart` may leave a player's choices in the run's data folder, as a returning player's.
RunResult PlayAndHash(std::uint64_t seed, long frames, const std::function<void()>& beforeStart = {}) {
    // A folder of this run's own: other test runs on the machine may be playing beside it.
    const std::filesystem::path folder = MakeTempFolder("moo-determinism");
    Paths::SetDataFolder(folder);
    GameState::Reset(seed);
    if (beforeStart) beforeStart();

    ApplicationSettings settings;
    settings.headless = true;
    settings.maxFrames = frames;
    settings.drawFrames = false;
    Application app(settings);
    EXPECT_TRUE(app.Start());
    app.Scenes().Register(GameScene::Name, &GameScene::Build);
    app.Scenes().LoadNow(GameScene::Name);
    AutoplayPlayer bot;
    app.beforeFrame = [&bot] { bot.Step(); };
    app.Run();

    RunResult r;
    for (const SceneObject* root : app.Scenes().Active()->Roots()) HashTree(r.hash, r.objects, *root);
    Mix(r.hash, Random::State());
    const GameManager* manager = GameManager::Instance();
    if (manager != nullptr) {
        Mix(r.hash, static_cast<std::uint64_t>(manager->CurrentPhase()));
        r.level = manager->PlayerProgression()->NormalLevel();
    }
    std::filesystem::remove_all(folder);
    return r;
}

TEST(DeterminismTest, ASeededAutoplayRunRepeatsExactly) {
    const RunResult first = PlayAndHash(5, 2400);
    const RunResult second = PlayAndHash(5, 2400);
    EXPECT_GT(first.objects, 20);  // a level was under way, not an empty scene
    EXPECT_EQ(first.hash, second.hash);
    EXPECT_EQ(first.objects, second.objects);
    EXPECT_EQ(first.level, second.level);
    EXPECT_NE(PlayAndHash(6, 2400).hash, first.hash);  // and the seed matters
}

TEST(DeterminismTest, TheBuiltInPlayerPlaysAtNormalSpeedWhateverPaceAPlayerChose) {
    const auto slower = [](bool keepNormalSpeed) {
        return [keepNormalSpeed] {
            StoredSettings::SetInt(ComfortSettings::Key(EComfortOption::SlowerGame), 1);
            ComfortSettings::KeepNormalSpeed(keepNormalSpeed);
        };
    };
    const RunResult plain = PlayAndHash(5, 1800);
    EXPECT_EQ(PlayAndHash(5, 1800, slower(true)).hash, plain.hash);
    // The choice does change a player's game: without the rule the run goes otherwise.
    EXPECT_NE(PlayAndHash(5, 1800, slower(false)).hash, plain.hash);
}

}  // namespace
}  // namespace moo::test
