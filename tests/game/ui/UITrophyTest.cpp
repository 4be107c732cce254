// The trophies: their assets in content, the progress value of each goal kind, one row of the panel
// at the steps that matter, and the panel that makes its rows once.

#include "game/core/GameFlowFixture.h"

#include "economy/PlayerProgression.h"
#include "economy/PlayerWallet.h"
#include "platform/core/Paths.h"
#include "platform/locale/Localization.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"
#include "ui/SupportedLanguages.h"
#include "ui/TrophyAssets.h"
#include "ui/UITrophyComponent.h"
#include "ui/UITrophyPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace moo::test {
namespace {

// Makes a trophy in memory, so the row tests do not depend on the shipped assets. The thresholds
// are given in rising order, and each one reached moves the row on a step.
std::shared_ptr<TrophyComponent> Wins(std::vector<int> thresholds) {
    auto trophy = std::make_shared<TrophyComponent>();
    trophy->name = "Wins";
    trophy->UnlockType = EUnlockType::MatchesWon;
    trophy->Title = WordIDs::Trophy_MatchesWonTitleID;
    trophy->UnlockDescription = WordIDs::Goal_MatchesWonID;
    trophy->UnlockValues = std::move(thresholds);
    return trophy;
}

/// A row with every field it draws, as the trophy screen builds it.
void BuildRow(SceneObject& root) {
    root.AddComponent<RectTransform>();
    UIImage* background = root.AddComponent<UIImage>();
    auto child = [&root](const char* name) {
        SceneObject* o = root.CreateChild(name);
        o->AddComponent<RectTransform>();
        return o;
    };
    UIImage* up = child("Up")->AddComponent<UIImage>();
    UIImage* back = child("Back")->AddComponent<UIImage>();
    UIText* title = child("Title")->AddComponent<UIText>();
    UIText* description = child("Description")->AddComponent<UIText>();
    UIText* value = child("Value")->AddComponent<UIText>();
    // The fill image and the slider share one object, so hiding the slider's object on completion
    // hides its fill as well.
    SceneObject* bar = child("Bar");
    UIImage* fill = bar->AddComponent<UIImage>();
    UISlider* slider = bar->AddComponent<UISlider>();
    // There is one picture and colour for each of the three thresholds, and a separate picture for
    // the completed state. Plain colours make it clear which step a row has taken its colour from.
    root.AddComponent<UITrophyComponent>([&](UITrophyComponent& t) {
        t.uiTrophyLevel.uiTrophy = {{"step0", Color{1.f, 0.f, 0.f, 1.f}},
                                    {"step1", Color{0.f, 1.f, 0.f, 1.f}},
                                    {"step2", Color{0.f, 0.f, 1.f, 1.f}}};
        t.uiTrophyLevel.trophyCompletedSkin = "done";
        t.skinUpTrophy = up;
        t.skinBackTrophy = back;
        t.titleText = title;
        t.descriptionText = description;
        t.levelSlider = slider;
        t.sliderColor = fill;
        t.sliderText = value;
        (void)background;  // the row's own image: the component finds it
    });
}

// Fixes the language to English for this run, because the rows are compared with English text, and
// reloads the localization afterwards so later tests do not inherit it. Won changes the saved
// progress only; a row shows the change after RefreshUI, or after its panel is opened again.
class UITrophyTest : public GameFlowFixture {
protected:
    void SetUp() override {
        Localization::SetLanguage("en", Localization::EChoice::ThisRunOnly);
        StartGameScene();
    }
    void TearDown() override { Localization::Reload(); }

    // Wins are counted as the level reached less one, so the level is set one higher: Won(10)
    // stores level 11, which a row reads as 10 wins. The record is copied, changed and set back
    // whole, which leaves its other values as they were.
    void Won(int levels) {
        PlayerProgression record = progression->ProgressionData();
        record.normalLevel = levels + 1;
        progression->SetProgressionData(record);
    }
    // Builds a complete row on a new scene object. The scene owns the row, so the reference holds
    // only as long as that object does.
    UITrophyComponent& Row(const std::shared_ptr<TrophyComponent>& trophy) {
        SceneObject* root = scene->CreateObject("Row");
        BuildRow(*root);
        UITrophyComponent* row = root->GetComponent<UITrophyComponent>();
        row->Init(trophy);
        return *row;
    }
};

// What a row should show after a number of wins. A maxValue of -1 stands for a completed trophy,
// which has no next threshold.
struct StepCase {
    int wins;
    int index;
    int maxValue;
    float slider;
    const char* sliderText;
    float alpha;
    float fill;
    const char* picture;
    Color sliderColor;
    const char* description;
};

// With thresholds 10, 50 and 100, the slider measures progress since the last threshold: 30 wins
// give (30 - 10) / (50 - 10) = 0.5, while the text keeps the full count, "30/50". The picture
// fills by (index + 1) / 4, and alpha rises by 0.25 a step from 0.5, so completion gives 0.5 + 3 *
// 0.25 = 1.25, which is above 1.
TEST_F(UITrophyTest, ARowAtTheStepsThatMatter) {
    const std::vector<StepCase> cases{
        {0, 0, 10, 0.f, "0/10", 0.5f, 1.f / 4.f, "step0", {1.f, 0.f, 0.f, 1.f}, "Win 10 levels"},
        {10, 1, 50, 0.f, "10/50", 0.75f, 2.f / 4.f, "step1", {0.f, 1.f, 0.f, 1.f}, "Win 50 levels"},
        {30, 1, 50, 0.5f, "30/50", 0.75f, 2.f / 4.f, "step1", {0.f, 1.f, 0.f, 1.f}, "Win 50 levels"},
        {100, 3, -1, 0.f, "Completed!", 1.25f, 4.f / 4.f, "done", {0.f, 0.f, 1.f, 1.f}, "Win 100 levels"},
    };
    // One row goes through all the cases in turn, so each refresh must also replace what the
    // previous step left behind.
    UITrophyComponent& row = Row(Wins({10, 50, 100}));
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.wins);
        Won(c.wins);
        row.RefreshUI();
        EXPECT_EQ(row.CurrentValue(), c.wins);
        EXPECT_EQ(row.CurrentIndex(), c.index);
        EXPECT_EQ(row.MaxValue(), c.maxValue);
        EXPECT_EQ(row.sliderText->text, c.sliderText);
        EXPECT_EQ(row.descriptionText->text, c.description);
        EXPECT_EQ(row.titleText->text, "Winner");
        EXPECT_FLOAT_EQ(row.skinUpTrophy->color.a, c.alpha);
        EXPECT_FLOAT_EQ(row.GetComponent<UIImage>()->color.a, c.alpha);
        EXPECT_FLOAT_EQ(row.skinUpTrophy->fillAmount, c.fill);
        EXPECT_EQ(row.skinUpTrophy->sprite, c.picture);
        EXPECT_EQ(row.skinBackTrophy->sprite, c.picture);
        // A completed row hides its slider, so the slider's value and colour are compared only
        // while a next threshold exists.
        const bool completed = c.maxValue < 0;
        EXPECT_EQ(row.levelSlider->Object().ActiveSelf(), !completed);
        if (!completed) {
            EXPECT_FLOAT_EQ(row.levelSlider->Value(), c.slider);
            EXPECT_EQ(row.sliderColor->color, c.sliderColor);
        }
    }
}

// With one threshold there is a single step, so alpha goes from 0.5 straight to 1. Twelve wins
// pass the threshold of 10 without landing on it, and that still completes the trophy.
TEST_F(UITrophyTest, ASingleThresholdStepsItsAlphaAllTheWay) {
    UITrophyComponent& row = Row(Wins({10}));
    Won(0);
    row.RefreshUI();
    EXPECT_FLOAT_EQ(row.skinUpTrophy->color.a, 0.5f);
    EXPECT_EQ(row.sliderText->text, "0/10");
    Won(12);
    row.RefreshUI();
    EXPECT_FLOAT_EQ(row.skinUpTrophy->color.a, 1.f);
    EXPECT_EQ(row.sliderText->text, "Completed!");
}

// Gives every source field a different number, so a kind that reads the wrong field fails. Two
// kinds are derived: level 8 means 7 matches won, and 7 won plus 5 lost makes 12 played. Buy takes
// the last argument, 9. ComingSoon has no progress and gives -1.
TEST(TrophyProgressTest, EachGoalKindReadsItsValue) {
    PlayerProgression progression;
    progression.normalLevel = 8;
    progression.damageLevel = 3;
    progression.weaponRatioLevel = 4;
    progression.losedMatches = 5;
    progression.totCollectedCoins = 1500;
    progression.destroyedOrbs = 90;
    PlayerWallet wallet;
    wallet.currentIdleMultiplierLevel = 2;
    wallet.currentCoinMultiplierLevel = 6;
    using T = EUnlockType;
    const std::vector<std::pair<T, int>> cases{
        {T::CoinsCollected, 1500}, {T::MatchesWon, 7}, {T::MatchesLosed, 5}, {T::MatchesPlayed, 12},
        {T::OrbDestroyed, 90},     {T::ReachLevel, 8}, {T::DamageLevel, 3},  {T::BPSLevel, 4},
        {T::IdleLevel, 2},         {T::CoinLevel, 6},  {T::Buy, 9},          {T::ReachEndlessLevel, 1},
        {T::ComingSoon, -1},
    };
    for (auto [type, expected] : cases)
        EXPECT_EQ(TrophyComponent::ProgressValue(type, progression, wallet, 9), expected) << ToString(type);
    // Without a high score the endless goal gave 1 above; once there is one, it is returned as it
    // stands.
    progression.endlessHighScore = 14;
    EXPECT_EQ(TrophyComponent::ProgressValue(T::ReachEndlessLevel, progression, wallet, 9), 14);
}

// Opens the panel twice with a win in between. The second opening must bring the existing rows up
// to date and not add a second set.
TEST_F(UITrophyTest, ThePanelMakesItsRowsOnceAndRefreshesThemAtEveryOpening) {
    SceneObject* holder = scene->CreateObject("Trophy Panel");
    holder->AddComponent<RectTransform>();
    SceneObject* content = holder->CreateChild("Content");
    content->AddComponent<RectTransform>();
    // With no animation, two frames are enough for the panel to count as visible.
    content->AddComponent<UIPanel>([](UIPanel& p) { p.animation = UIPanel::EAnimation::None; });
    content->SetActive(false);
    UITrophyPanel* panel = holder->AddComponent<UITrophyPanel>([&](UITrophyPanel& p) {
        // Turns off loading from content, so the rows come from the two trophies set here, in this
        // order: Rows()[1] is the one with thresholds 1 and 2.
        p.loadByResources = false;
        p.trophyComponent = {Wins({10, 50, 100}), Wins({1, 2})};
        p.container = content;
        p.templateUITrophy = Template("Row", &BuildRow);
    });
    panel->ShowPanel();
    StepFrames(2);
    ASSERT_EQ(panel->Rows().size(), 2u);
    EXPECT_TRUE(content->GetComponent<UIPanel>()->IsVisible());
    EXPECT_EQ(panel->Rows()[1]->sliderText->text, "0/1");
    Won(1);
    panel->ShowPanel();
    StepFrames(2);
    ASSERT_EQ(panel->Rows().size(), 2u);
    // Counts the rows under the container itself, so one created again but not kept in the panel's
    // list would still be found.
    EXPECT_EQ(content->GetComponentsInChildren<UITrophyComponent>(true).size(), 2u);
    // One win reaches the first threshold, so the target moves from 1 to 2.
    EXPECT_EQ(panel->Rows()[1]->sliderText->text, "1/2");
}

// Twelve trophies of twelve different kinds mean one for each kind; with ComingSoon ruled out,
// these are the twelve other kinds in the progress test. A new kind or trophy asset needs both
// counts changed.
TEST(TrophyAssetsTest, EveryGoalKindWithAValueHasATrophyOfThreeToFiveSteps) {
    const auto trophies = TrophyAssets::LoadFolder(Paths::Content("TrophyComponent"));
    std::set<EUnlockType> kinds;
    for (const auto& trophy : trophies) {
        SCOPED_TRACE(trophy->name);
        kinds.insert(trophy->UnlockType);
        EXPECT_GE(trophy->UnlockValues.size(), 3u);
        EXPECT_LE(trophy->UnlockValues.size(), 5u);
        for (const SupportedLanguages language : AllSupportedLanguages) {
            ASSERT_TRUE(
                Localization::SetLanguage(std::string(LanguageCode(language)), Localization::EChoice::ThisRunOnly));
            EXPECT_FALSE(Localize(trophy->Title).empty()) << LanguageCode(language);
            const std::string goal = Localize(trophy->UnlockDescription);
            // The goal text must keep its placeholder in each language, since that is where the
            // threshold goes, as in "Win 10 levels". A translation without it would hide the
            // target.
            EXPECT_NE(goal.find("{0}"), std::string::npos) << LanguageCode(language) << ": " << goal;
        }
    }
    Localization::Reload();
    EXPECT_EQ(trophies.size(), 12u);
    EXPECT_EQ(kinds.size(), 12u);
    EXPECT_EQ(kinds.count(EUnlockType::ComingSoon), 0u);
}

}  // namespace
}  // namespace moo::test
