// Nothing of a level stays over the menu after it (no coin's "+value" label is left showing), and
// nothing covers the field during play (a reached goal is announced when the level ends).

#include "bonuses/CoinValueText.h"
#include "platform/ui/WorldText.h"
#include "ui/UIAchievementPopup.h"
#include "ui/UIManager.h"

#include "PlayedGameTest.h"

#include <algorithm>

namespace moo::test {
namespace {

class LeftoversTest : public PlayedGameTest {
protected:
    LeftoversTest() : PlayedGameTest(7) {}

    int ShownCoinLabels() {
        int shown = 0;
        for (CoinValueText* label : TheScene().FindObjectsOfType<CoinValueText>())
            if (label->Showing() && label->text && label->text->color.a > 0.f) ++shown;
        return shown;
    }
};

TEST_F(LeftoversTest, NoCoinLabelIsLeftOverTheMenuAfterAWin) {
    PlayFromTheMenu();
    WinAndBackToTheMenu();
    int most = 0;
    for (int frame = 0; frame < 240; ++frame) {
        Frames(1);
        most = std::max(most, ShownCoinLabels());
    }
    EXPECT_EQ(most, 0);
}

TEST_F(LeftoversTest, AGoalReachedDuringPlayIsAnnouncedWhenTheLevelEnds) {
    PlayFromTheMenu();
    UIAchievementPopup* popup = Manager().GetUIManager()->achievementPopup.Get();
    ASSERT_NE(popup, nullptr);
    UIPanel* banner = popup->Object().GetComponentInChildren<UIPanel>(true);
    ASSERT_NE(banner, nullptr);
    popup->ShowPopup("first goal");
    popup->ShowPopup("second goal");
    Frames(30);
    EXPECT_FALSE(banner->IsVisible());
    EXPECT_EQ(popup->Waiting(), 2u);

    Manager().ChangeState(EGameState::EndGame);
    Frames(2);
    EXPECT_TRUE(banner->IsVisible());
    EXPECT_EQ(popup->textField->text, "first goal");
    // One after the other, each for its own while.
    ASSERT_TRUE(FramesUntil([&] { return popup->textField->text == "second goal"; }, 6.f));
    EXPECT_TRUE(banner->IsVisible());
    EXPECT_EQ(popup->Waiting(), 0u);
}

TEST_F(LeftoversTest, AGoalReachedInTheMenuIsAnnouncedAtOnce) {
    ASSERT_TRUE(FramesUntil([&] { return Phase() == EGameState::MainMenu; }, 5.f));
    UIAchievementPopup* popup = Manager().GetUIManager()->achievementPopup.Get();
    popup->ShowPopup("a goal");
    Frames(2);
    EXPECT_TRUE(popup->Object().GetComponentInChildren<UIPanel>(true)->IsVisible());
    EXPECT_EQ(popup->textField->text, "a goal");
}

}  // namespace
}  // namespace moo::test
