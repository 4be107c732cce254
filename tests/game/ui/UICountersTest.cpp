// The coin counter that pops up during play and bounces for arriving coins, and the plain balances.

#include "game/core/GameFlowFixture.h"

#include "platform/render/Camera.h"
#include "platform/ui/UIPanel.h"
#include "ui/UIBalanceCounter.h"
#include "ui/UICoinCounter.h"

#include <gtest/gtest.h>

namespace moo::test {
namespace {

class UICountersTest : public GameFlowFixture {
protected:
    void SetUp() override {
        {
            Scene::BuildScope build(*scene);
            BuildGame();
            scene->FindWithTag("MainCamera")->AddComponent<Camera>();
            SceneObject* root = scene->CreateObject("Coin Counter");
            root->AddComponent<RectTransform>();
            SceneObject* body = root->CreateChild("Body");
            body->AddComponent<RectTransform>();
            body->CreateChild("Amount")->AddComponent<UIText>();
            panel = body->AddComponent<UIPanel>();
            counter = root->AddComponent<UICoinCounter>();
            ui->coinCounter = counter;
            SceneObject* gems = scene->CreateObject("Gems");
            gems->AddComponent<RectTransform>();
            gems->CreateChild("Amount")->AddComponent<UIText>();
            premium = gems->AddComponent<UIPremiumCounter>();
        }
        StepFrames(30);
    }
    std::string Amount() const { return panel->Object().GetComponentInChildren<UIText>(true)->text; }

    UIPanel* panel = nullptr;
    UICoinCounter* counter = nullptr;
    UIPremiumCounter* premium = nullptr;
};

TEST_F(UICountersTest, InTheMenuTheCounterStaysUp) {
    ASSERT_EQ(manager->CurrentPhase(), EGameState::MainMenu);
    EXPECT_TRUE(panel->IsVisible());
    wallet->SetFreeCurrency(12345);
    StepFrames(120);
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_EQ(Amount(), "12.35k");
    wallet->SetPremiumCurrency(7);
    EXPECT_EQ(premium->CounterField()->text, "7");
}

TEST_F(UICountersTest, InPlayABalanceChangePopsTheCounterUpForAMoment) {
    manager->StartGame(0);
    StepFrames(30);
    EXPECT_FALSE(panel->IsVisible());
    wallet->SetFreeCurrency(5);
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_TRUE(panel->AutoHidePending());
    StepFrames(60);  // leaving play before the 1.5 s are up
    manager->BackToMainMenu();
    StepFrames(120);
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_FALSE(panel->AutoHidePending());

    // Within this small level: a shorter show, and the counter goes again by itself.
    counter->showTime = 0.4f;
    manager->StartGame(0);
    StepFrames(30);
    wallet->SetFreeCurrency(6);
    StepFrames(45);  // the show time and the hide animation
    ASSERT_EQ(manager->CurrentPhase(), EGameState::Gameplay);
    EXPECT_FALSE(panel->IsVisible());
}

TEST_F(UICountersTest, CoinsArrivingTogetherGiveOneBounce) {
    for (int i = 0; i < 10; ++i) {
        counter->Bounce();
        if (i % 2 == 1) StepFrame();  // ten coins within 0.1 s
    }
    EXPECT_TRUE(counter->Bouncing());
    StepFrames(4);  // the first bounce's 0.15 s are over: none of the others restarted it
    EXPECT_FALSE(counter->Bouncing());
    EXPECT_EQ(counter->Object().transform.LocalScale(), Vector3::One());
}

TEST_F(UICountersTest, CoinsFlyToThePointOffsetFromTheCounter) {
    // The camera heights are equal here, so only the pivot offset moves the point.
    Vector3 expected = Camera::Main()->ViewportToWorldPoint({0.5f, 0.5f, 0.f});
    expected.z = 0.f;
    expected += counter->pivotOffset;
    EXPECT_NEAR(counter->WorldPosition().x, expected.x, 1e-4f);
    EXPECT_NEAR(counter->WorldPosition().y, expected.y, 1e-4f);
}

}  // namespace
}  // namespace moo::test
