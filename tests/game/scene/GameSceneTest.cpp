// The real game scene: everything it must provide is there, and what a player earns survives a
// restart.

#include "core/GameManager.h"
#include "economy/PlayerProgressionManager.h"
#include "economy/SkinManager.h"
#include "economy/WalletManager.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/runtime/Application.h"
#include "platform/storage/StoredSettings.h"
#include "scene/GameScene.h"
#include "scene/GameState.h"
#include "scene/SceneCheck.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace moo::test {
namespace {

class GameSceneTest : public ::testing::Test {
protected:
    GameSceneTest() {
        folder = MakeTempFolder("moo-scene");
        Paths::SetDataFolder(folder);
        StoredSettings::Open(folder / "settings.db");
    }
    ~GameSceneTest() override {
        app.reset();
        StoredSettings::Close();
        std::filesystem::remove_all(folder);
    }

    /// A fresh start of the game on the folder: a new application with the game scene loaded.
    GameManager& Start() {
        app.reset();
        GameState::Reset(1);
        ApplicationSettings settings;
        settings.headless = true;
        settings.drawFrames = false;
        app = std::make_unique<Application>(settings);
        EXPECT_TRUE(app->Start());
        app->Scenes().Register(GameScene::Name, &GameScene::Build);
        app->Scenes().LoadNow(GameScene::Name);
        return *GameManager::Instance();
    }
    void Frames(long n) {
        for (long i = 0; i < n; ++i) app->RunFrame();
    }

    std::filesystem::path folder;
    std::unique_ptr<Application> app;
};

TEST_F(GameSceneTest, EveryReferenceTheSceneMustProvideIsThere) {
    const int warningsBefore = Log::WarningCount();
    Start();
    EXPECT_EQ(SceneCheck::MissingReferences(*app->Scenes().Active()), std::vector<std::string>{});
    // The check the scene runs on itself as it loads finds nothing either.
    EXPECT_EQ(Log::WarningCount(), warningsBefore) << Log::LastMessage();
}

TEST_F(GameSceneTest, LevelsUpgradesBalancesAndSkinsSurviveARestart) {
    GameManager& first = Start();
    Frames(2);  // the skin manager dresses the cow at its first run
    first.PlayerProgression()->NextLevel();
    first.PlayerProgression()->UpdateDamageMultiplier(true);
    WalletManager& wallet = *first.GetWalletManager();
    wallet.SetFreeCurrency(321);
    wallet.SetPremiumCurrency(7);
    wallet.AddHearts(2);
    wallet.UpgradeCoinMultiplier(true);
    first.GetSkinManager()->ChangeWeapon(2);
    first.GetSkinManager()->ChangePlayer(3);
    const PlayerProgression progress = first.PlayerProgression()->ProgressionData();
    const PlayerWallet money = wallet.Record();

    GameManager& second = Start();
    Frames(2);
    EXPECT_EQ(second.PlayerProgression()->ProgressionData(), progress);
    EXPECT_EQ(second.PlayerProgression()->NormalLevel(), 2);
    EXPECT_EQ(second.GetWalletManager()->Record(), money);
    EXPECT_EQ(second.GetWalletManager()->CurrentCoinLevel(), 1);
    EXPECT_EQ(second.CurrentWeaponData().model, second.GetSkinManager()->weaponData[2].model);
    EXPECT_EQ(second.CurrentCowData().model, second.GetSkinManager()->playerModelsData[3].model);
    // The cow of skin 3 carries two weapons, both the chosen one.
    EXPECT_EQ(second.GetSkinManager()->CurrentWeapons().size(), 2u);
}

}  // namespace
}  // namespace moo::test
