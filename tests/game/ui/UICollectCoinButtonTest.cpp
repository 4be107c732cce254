// The claim buttons: what a claim credits, the doubling one, the button shut after a claim and
// opened again by a reset.

#include "game/core/GameFlowFixture.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"
#include "ui/UICollectCoinButton.h"
#include "ui/UICollectDoubleCoinButton.h"

#include <gtest/gtest.h>

namespace moo::test {
namespace {

// Presses claim buttons and reads the wallet back. Make builds a button with a text child and
// fills in the claim's fields as the component is added; the tests then click through onClick or
// call Claim directly. SetUp starts the game scene first, because Make builds into it and the
// checks need its wallet.
class UICollectCoinButtonTest : public GameFlowFixture {
protected:
    void SetUp() override { StartGameScene(); }

    template <class Claim>
    Claim* Make(int coins, int gems, bool shutAfterClick = true) {
        SceneObject* o = scene->CreateObject("Claim");
        o->AddComponent<RectTransform>();
        o->AddComponent<UIButton>();
        UIText* shown = o->CreateChild("Amount")->AddComponent<UIText>();
        return o->AddComponent<Claim>([=](Claim& c) {
            c.coinToCollect = coins;
            c.gemsToCollect = gems;
            c.coinText = "<sprite=0> {0}";
            c.coinVisualizationField = shown;
            c.forceNotInteractableAfterClick = shutAfterClick;
        });
    }
};

TEST_F(UICollectCoinButtonTest, ADoublingButtonGiven150Credits300) {
    auto* claim = Make<UICollectDoubleCoinButton>(0, 0);
    // The 150 replaces the scene amount of 0 and is doubled on the way in, so the text and the
    // credit agree on 300.
    claim->SetCollectCoin(150);
    EXPECT_EQ(claim->coinVisualizationField->text, "<sprite=0> 300");
    claim->Button()->onClick.Invoke();
    EXPECT_EQ(wallet->FreeCurrency(), 300);
    EXPECT_FALSE(claim->Button()->interactable);
    claim->Reset();
    EXPECT_TRUE(claim->Button()->interactable);
    // Its scene amount is doubled once, as it is created.
    EXPECT_EQ(Make<UICollectDoubleCoinButton>(40, 0)->CoinToCollect(), 80);
}

TEST_F(UICollectCoinButtonTest, WithoutShuttingASecondClickCreditsTheCoinsAgainButNoGems) {
    auto* claim = Make<UICollectCoinButton>(120, 5, false);
    claim->Button()->onClick.Invoke();
    claim->Button()->onClick.Invoke();
    // Two presses of 120 make 240, while the 5 gems go with the first press alone.
    EXPECT_EQ(wallet->FreeCurrency(), 240);
    EXPECT_EQ(wallet->PremiumCurrency(), 5);
    EXPECT_TRUE(claim->Button()->interactable);
}

TEST_F(UICollectCoinButtonTest, AClaimNeverWrapsTheBalance) {
    // Only 647 below the largest 32-bit int, so a plain addition of the claim would overflow.
    wallet->SetFreeCurrency(2147483000);
    Make<UICollectCoinButton>(2147483647, 0)->Claim();
    EXPECT_EQ(wallet->FreeCurrency(), 2147483647);
}

}  // namespace
}  // namespace moo::test
