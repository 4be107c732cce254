// The price button and its upgrade and boost forms against the real wallet.

#include "game/core/GameFlowFixture.h"

#include "platform/locale/Culture.h"
#include "platform/locale/Localization.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"
#include "ui/UIMultiplier.h"

#include <gtest/gtest.h>

namespace moo::test {
namespace {

class UIBuyButtonTest : public GameFlowFixture {
protected:
    // Builds a button of the wanted type with an optional price label. The callback more runs
    // after SetCost, so settings it makes, such as the currency, come after the first price is in
    // place.
    template <class T>
    T* PriceButton(int cost, bool withField = true, const std::function<void(T&)>& more = {}) {
        Scene::BuildScope build(*scene);
        SceneObject* o = scene->CreateObject("Price");
        o->AddComponent<RectTransform>();
        UIButton* button = o->AddComponent<UIButton>();
        // A null label is a supported setup: the button has to work without a place to print its
        // price.
        UIText* field = withField ? o->CreateChild("Cost")->AddComponent<UIText>() : nullptr;
        return o->AddComponent<T>([&](T& b) {
            b.buyButton = button;
            b.costField = field;
            b.SetCost(cost);
            if (more) more(b);
        });
    }
    void SetUp() override { StartGameScene(); }
};

TEST_F(UIBuyButtonTest, ACostOfZeroIsMaxAndNeverEnabled) {
    auto* button = PriceButton<UIInteractableBuyButton>(0);
    EXPECT_EQ(button->costField->text, "MAX");
    EXPECT_FALSE(button->Button()->interactable);
    // The wallet change gives the button a reason to look at its state again; at a price of 0 it
    // must stay disabled however many coins there are.
    wallet->SetFreeCurrency(1000000);
    EXPECT_FALSE(button->Button()->interactable);
}

TEST_F(UIBuyButtonTest, ThePriceOpensTheButtonAtTheCoinThatPaysForIt) {
    for (bool withField : {true, false}) {
        SCOPED_TRACE(withField);
        // One coin short of the price. The balance then goes up to exactly 1500 and back, so the
        // button is seen both opening and closing on wallet changes alone.
        wallet->SetFreeCurrency(1499);
        auto* button = PriceButton<UIInteractableBuyButton>(1500, withField);
        if (withField) {
            EXPECT_EQ(button->costField->text, "<sprite=0> 1.5k");
        }
        EXPECT_FALSE(button->Button()->interactable);
        wallet->SetFreeCurrency(1500);
        EXPECT_TRUE(button->Button()->interactable);
        wallet->SetFreeCurrency(1499);
        EXPECT_FALSE(button->Button()->interactable);
    }
}

TEST_F(UIBuyButtonTest, BuyingPaysAndReportsOnceAfterEveryPriceChange) {
    wallet->SetPremiumCurrency(30);
    auto* button = PriceButton<UIInteractableBuyButton>(10, true, [](UIInteractableBuyButton& b) {
        b.currencyType = ECurrency::Premium;
        b.SetInfoData("Boost", "Damage");
    });
    int reports = 0;
    button->OnBuy.Add([&](std::string_view currency, int value, std::string_view type, std::string_view name) {
        ++reports;
        EXPECT_EQ(currency, "Premium");
        EXPECT_EQ(value, 12);
        EXPECT_EQ(type, "Boost");
        EXPECT_EQ(name, "Damage");
    });
    // Counted after the button was built with a price of 10, so its own registration is already
    // included.
    const std::size_t listeners = wallet->OnPremiumValueChange.Count();
    button->SetCost(12);
    button->SetCost(12);  // re-registers, never twice
    EXPECT_EQ(wallet->OnPremiumValueChange.Count(), listeners);
    // Pays the latest price, 12, and not the 10 it was built with: 30 - 12 leaves 18.
    button->Buy();
    EXPECT_EQ(wallet->PremiumCurrency(), 18);
    EXPECT_EQ(reports, 1);
    // A price of 0 means nothing is left to buy, so the button stops listening to the wallet and
    // the count drops by one.
    button->SetCost(0);
    EXPECT_EQ(wallet->OnPremiumValueChange.Count(), listeners - 1);
}

TEST_F(UIBuyButtonTest, AnUpgradeWidgetShowsItsLevelAndItsNextPrice) {
    auto* widget = PriceButton<UIMultiplier>(-1);
    UIText* level = widget->Object().CreateChild("Level")->AddComponent<UIText>();
    widget->valueField = level;
    wallet->SetFreeCurrency(100);
    widget->RefreshPowerUpFields(3, 45);
    EXPECT_EQ(level->text, "Level 3");
    EXPECT_EQ(widget->costField->text, "<sprite=0> 45");
    EXPECT_TRUE(widget->Button()->interactable);
    // A next price of 0 is how the maximum is told to the widget; the 100 coins in the wallet no
    // longer matter.
    widget->RefreshPowerUpFields(10, 0);
    EXPECT_EQ(widget->costField->text, "MAX");
    EXPECT_FALSE(widget->Button()->interactable);
}

TEST_F(UIBuyButtonTest, ABoostStaysClosedWhileItsUpgradeIsAtItsMaximum) {
    auto* damage = PriceButton<UIMultiplier>(50);
    // Set before the boost is built, because the boost finds the upgrade it belongs to through
    // this reference.
    ui->damageMultiplierUI = damage;
    wallet->SetPremiumCurrency(100);
    auto* boost = PriceButton<UIBuyPowerUp>(10, true, [](UIBuyPowerUp& b) { b.currencyType = ECurrency::Premium; });
    ASSERT_EQ(boost->Multiplier(), damage);
    EXPECT_TRUE(boost->Button()->interactable);
    damage->RefreshPowerUpFields(25, 0);
    // More gems make the boost check again, and the upgrade at its maximum must still keep it
    // closed although 1000 gems cover the price of 10.
    wallet->SetPremiumCurrency(1000);
    EXPECT_FALSE(boost->Button()->interactable);
}

TEST_F(UIBuyButtonTest, TheProgressionFeedsItsWidgetsAfterEachBoughtLevel) {
    auto* damage = PriceButton<UIMultiplier>(-1);
    ui->damageMultiplierUI = damage;
    // With false the widget is only brought up to date at level 0; with true below, a level is
    // gained first and the widget then shows the new one.
    progression->UpdateDamageMultiplier(false);
    EXPECT_EQ(damage->StringedValue(), "0");
    // Compared with the progression's own figure, so a change in the balancing of prices does not
    // break the test.
    EXPECT_EQ(damage->Cost(), progression->DamageMultiplierUpgradeCost());
    progression->UpdateDamageMultiplier(true);
    EXPECT_EQ(damage->StringedValue(), "1");
    EXPECT_EQ(damage->Cost(), progression->DamageMultiplierUpgradeCost());
}

TEST(UIMultiplierEffectTest, SaysWhatTheNextLevelGivesAndOnlyTheLastAtTheMaximum) {
    Culture::Use("en_US");
    // The line rises by 0.5 a level, so level 3 gives 1 + 3 * 0.5 = 2.5 and the next level 3; at
    // level 10 there is only the final 6.
    const Curve curve = Curve::Linear(0.f, 1.f, 10.f, 6.f);
    struct Case {
        int level;
        bool atMaximum;
        const char* text;
    };
    for (const Case& c :
         {Case{0, false, "×1 → ×1.5"}, Case{1, false, "×1.5 → ×2"}, Case{3, false, "×2.5 → ×3"}, Case{10, true, "×6"}})
        EXPECT_EQ(UIMultiplier::EffectValues(curve, c.level, c.atMaximum), c.text) << c.level;
    // The same values must follow the culture's decimal sign, so 1.5 becomes 1,5.
    Culture::Use("de_DE");
    EXPECT_EQ(UIMultiplier::EffectValues(curve, 1, false), "×1,5 → ×2");
    // The culture is shared by the whole process, so it is put back for the tests that follow. The
    // checks above use EXPECT, so a failure does not skip this.
    Culture::UseEnvironment();
}

TEST_F(UIBuyButtonTest, AnUpgradeSaysWhatItsNextLevelDoesInTheCurrentLanguage) {
    Culture::Use("en_US");
    Localization::SetLanguage("en", Localization::EChoice::ThisRunOnly);
    UIText* effect = nullptr;
    {
        // The scope ends with this block, before PriceButton opens one of its own on the same
        // scene.
        Scene::BuildScope build(*scene);
        SceneObject* o = scene->CreateObject("Effect");
        o->AddComponent<RectTransform>();
        effect = o->AddComponent<UIText>();
    }
    auto* damage = PriceButton<UIMultiplier>(-1, true, [&](UIMultiplier& m) {
        m.effectField = effect;
        m.effectText = WordIDs::DamageEffectID;
        m.effectCurve = Curve::Linear(0.f, 1.f, 10.f, 6.f);
    });
    damage->RefreshPowerUpFields(1, 45);
    EXPECT_EQ(damage->effectField->text, "Damage: ×1.5 → ×2");
    // No refresh follows the change of language: the widget has to rewrite its text by itself,
    // keeping the level it last showed.
    Localization::SetLanguage("ru", Localization::EChoice::ThisRunOnly);
    EXPECT_EQ(damage->effectField->text, "Урон: ×1.5 → ×2");
    damage->RefreshPowerUpFields(10, 0);
    EXPECT_EQ(damage->effectField->text, "Урон: ×6");
    // Language and culture outlast this test's scene, so both are restored at the end.
    Localization::Reload();
    Culture::UseEnvironment();
}

}  // namespace
}  // namespace moo::test
