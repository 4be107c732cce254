/*
 * Checks when a chest is due, how long it waits before it opens, and how its drawn amount is kept
 * and paid out. The fixture builds a chest with a popup and a pool of one amount, so the draw is
 * certain.
 */
#include "game/core/GameFlowFixture.h"

#include "bonuses/ChestBehaviour.h"
#include "economy/CowAbilitiesComponent.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIText.h"

namespace moo::test {
namespace {

class ChestTest : public GameFlowFixture {
protected:
    void SetUp() override {
        StartGameScene();
        SceneObject* object = scene->CreateObject("Chest");
        SceneObject* popup = object->CreateChild("Popup");
        // Without an animation the frame counts below cover only the chest's own delay.
        popup->AddComponent<UIPanel>([](UIPanel& p) { p.animation = UIPanel::EAnimation::None; });
        popup->SetActive(false);
        auto* text = popup->AddComponent<UIText>();
        chest = object->AddComponent<ChestBehaviour>([text](ChestBehaviour& c) {
            c.chestPool = {30};
            c.textField = text;
        });
        label = text;
    }
    void UseCow(float chestChance) {
        cow.caGemsChest = Curve::Constant(chestChance);
        SkinManager::PlayerData data;
        // Only a pointer is passed on, so the cow is a member of the fixture and not a local of
        // this method.
        data.abilities = &cow;
        manager->SetCurrentCowData(data);
    }

    ChestBehaviour* chest = nullptr;
    UIText* label = nullptr;
    CowAbilitiesComponent cow;
};

TEST_F(ChestTest, DueOnEveryStepAndByTheCowsChanceElsewhere) {
    for (int level : {5, 10, 15}) EXPECT_TRUE(chest->IsDue(level)) << level;
    EXPECT_FALSE(chest->IsDue(7));
    UseCow(0.25f);
    int shown = 0;
    for (int i = 0; i < 400; ++i) shown += chest->IsDue(7) ? 1 : 0;
    // A chance of 0.25 gives 100 of 400 on average with a standard deviation of about 8.7. The
    // bounds leave more than three deviations on each side, so a chance failure is rare.
    EXPECT_GT(shown, 70);
    EXPECT_LT(shown, 130);
}

TEST_F(ChestTest, ItOpensAfterItsDelayAndKeepsItsAmountUntilCleared) {
    chest->CheckShow(5);
    StepFrames(30);
    EXPECT_FALSE(chest->IsShowing());  // a second of real time first
    StepFrames(35);
    EXPECT_TRUE(chest->IsShowing());
    EXPECT_EQ(label->text, "x 30");
    EXPECT_EQ(chest->ChoosenPremium(), 30);

    // The argument multiplies the drawn amount: 30 times 2 gives 60, and the second call adds 30
    // times 1.
    chest->AddPremium(2);
    EXPECT_EQ(wallet->PremiumCurrency(), 60);
    chest->AddPremium(1);
    EXPECT_EQ(wallet->PremiumCurrency(), 90);

    // The new pool has no effect while an amount is still set. Zero means that none is chosen, so
    // the next showing draws again and finds 12.
    chest->chestPool = {12};
    chest->CheckShow(10);
    StepFrames(65);
    EXPECT_EQ(chest->ChoosenPremium(), 30);  // not cleared: the same amount again
    chest->SetChoosenPremium(0);
    chest->CheckShow(15);
    StepFrames(65);
    EXPECT_EQ(chest->ChoosenPremium(), 12);
}

}  // namespace
}  // namespace moo::test
