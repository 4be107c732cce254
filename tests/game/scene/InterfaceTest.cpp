// The interface end to end, in the real scene, driven only by a scripted finger on the controls
// where they are drawn: play and win levels, buy an upgrade in the shop, pick skins, switch the
// language and see the words change, pause and resume. During play the built-in player moves the
// cow with its own finger. With MOO_UI_SHOTS set to a folder, each screen is saved there as a PNG.

#include "economy/PlayerPrefInfo.h"
#include "economy/PlayerProgressionManager.h"
#include "economy/WalletManager.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/StoredSettings.h"
#include "ui/UIManager.h"
#include "ui/UIMultiplier.h"
#include "ui/UISkinButton.h"

#include "PlayedGameTest.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace moo::test {
namespace {

const char* ShotsFolder() {
    const char* folder = std::getenv("MOO_UI_SHOTS");
    return folder != nullptr ? folder : "";
}

class InterfaceTest : public PlayedGameTest {
protected:
    InterfaceTest() : PlayedGameTest(5, *ShotsFolder() != 0), shots(ShotsFolder()) {}

    void Shot(const std::string& name) {
        if (shots.empty()) return;
        std::filesystem::create_directories(shots);
        App().Render().SaveScreenshot((std::filesystem::path(shots) / (name + ".png")).string());
    }

    /// From the menu: play the next level and win it, the cow moved by the built-in player.
    void PlayAndWin(const std::string& shotPrefix) {
        Tap(Control("Main Menu", "Play"));
        CloseExplanations();
        ASSERT_TRUE(FramesUntil([&] { return Phase() == EGameState::Gameplay; }, 3.f));
        // Pause with the HUD's control and resume from the pause screen, before the built-in
        // player puts its finger down.
        Tap(Control("Hud", "Pause"));
        ASSERT_EQ(Phase(), EGameState::Pause);
        Frames(30);
        Shot(shotPrefix + "pause");
        Tap(Control("Paused", "First"));
        ASSERT_EQ(Phase(), EGameState::Gameplay);
        AutoplayPlayer bot;
        FramesUntil([] { return false; }, 6.f, &bot);
        Shot(shotPrefix + "hud");
        const bool ended = FramesUntil([&] { return Phase() != EGameState::Gameplay; }, 240.f, &bot);
        ASSERT_TRUE(ended);
        bot.Step();  // off the screen: its finger comes up once play is over
        ASSERT_EQ(Phase(), EGameState::EndGame) << "the built-in player lost level "
                                                << Manager().PlayerProgression()->CurrentLevel();
        Frames(40);
        Shot(shotPrefix + "won");
        Tap(Control("Level Won", "First"));
        ASSERT_TRUE(FramesUntil([&] { return Phase() == EGameState::MainMenu; }, 3.f));
        Frames(40);
    }

    std::string shots;
};

TEST_F(InterfaceTest, PlayWinShopPickAndChangeTheLanguageThroughTheControls) {
    ASSERT_TRUE(FramesUntil([&] { return Phase() == EGameState::MainMenu; }, 5.f));
    Frames(40);
    Shot("en_menu");
    EXPECT_EQ(LabelOf(Control("Main Menu", "Play")), "Play level 1");

    // Win levels until the first damage level can be paid for.
    UIMultiplier* damage = Manager().GetUIManager()->damageMultiplierUI;
    ASSERT_NE(damage, nullptr);
    for (int level = 1; level <= 4 && Manager().GetWalletManager()->FreeCurrency() < damage->Cost(); ++level)
        PlayAndWin(level == 1 ? "en_" : "later_");
    const int level = Manager().PlayerProgression()->CurrentLevel();
    EXPECT_GT(level, 1);
    EXPECT_EQ(LabelOf(Control("Main Menu", "Play")), "Play level " + std::to_string(level));

    // The shop: buy the damage upgrade with its price button.
    Tap(Control("Main Menu", "Shop"));
    Frames(60);
    Shot("en_shop_upgrades");
    const int coins = Manager().GetWalletManager()->FreeCurrency();
    const int price = damage->Cost();
    ASSERT_GE(coins, price);
    EXPECT_EQ(damage->valueField->text, "Level 0");
    Tap(damage->Button());
    EXPECT_EQ(Manager().PlayerProgression()->ProgressionData().damageLevel, 1);
    EXPECT_EQ(Manager().GetWalletManager()->FreeCurrency(), coins - price);
    EXPECT_EQ(damage->valueField->text, "Level 1");

    // Pick the second cow and the third weapon; the check mark follows.
    Tap(Control("ShopPanel", "Tab", 1));
    Frames(20);
    Shot("en_shop_cows");
    Tap(Control("ShopPanel", "Unlocked", 1));
    EXPECT_EQ(StoredSettings::GetInt(PlayerPrefInfo::PlayerModelIndex, 0), 1);
    const auto cows = PanelNamed("ShopPanel")->Object().GetComponentsInChildren<UISkinButton>(true);
    ASSERT_GE(cows.size(), 2u);
    EXPECT_FALSE(cows[0]->Highlighted());
    EXPECT_TRUE(cows[1]->Highlighted());
    Tap(Control("ShopPanel", "Tab", 2));
    Frames(20);
    Shot("en_shop_weapons");
    Tap(Control("ShopPanel", "Tab", 3));
    Frames(20);
    Shot("en_shop_backgrounds");
    Tap(Control("ShopPanel", "Close"));
    Frames(60);

    // Settings: Russian, and every shown word changes at once.
    Tap(Control("Main Menu", "Settings"));
    Frames(30);
    Shot("en_settings");
    Tap(Control("Settings", "Русский"));
    Frames(10);
    Shot("ru_settings");
    EXPECT_EQ(LabelOf(Control("Main Menu", "Play")), "Играть: уровень " + std::to_string(level));
    Tap(Control("Settings", "Close"));
    Frames(40);
    Shot("ru_menu");
    Tap(Control("Main Menu", "Shop"));
    Frames(60);
    Shot("ru_shop_upgrades");
    EXPECT_EQ(damage->valueField->text, "Уровень 1");  // a hidden screen takes the words as it comes in
    Tap(Control("ShopPanel", "Close"));
    Frames(60);
    PlayAndWin("ru_");
}

}  // namespace
}  // namespace moo::test
