// The UI hub with the play screen's widgets: the stage fade, the level bars, the colour themes,
// the streak notice and the endless entry; and the fade itself on real time.

#include "game/core/GameFlowFixture.h"

#include "economy/BackgroundData.h"
#include "platform/core/Time.h"
#include "platform/storage/SaveThread.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIPanel.h"
#include "ui/UIColorChanger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace moo::test {
namespace {

// Checks the UI hub and its fades by stepping frames and reading back alphas, bar values, texts
// and colours. Hub fields that must be set before it wakes go through StartWithHub, which
// configures them inside the build scope and then steps a frame. Tests that loop over several
// games call Restart first. Fade tests make a fade with NewFade, start it with Activate and move
// it on with Seconds, whose steps add up from one call to the next.
class UIHubTest : public GameFlowFixture {
protected:
    /// A fresh scene and data folder, for tables of cases.
    void Restart() {
        // The old scene is gone before the flush, and the flush is done before the folder is
        // removed, so a save still queued by that scene cannot land in the fresh folder.
        scene = std::make_unique<Scene>("Hub");
        SaveThread::Instance().Flush();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
    }
    /// Builds the game with the hub configured before it wakes, then runs the first frame.
    void StartWithHub(int level, const std::function<void()>& configure) {
        {
            Scene::BuildScope build(*scene);
            BuildGame(level);
            // Runs after BuildGame because it writes through ui, and before the scope closes,
            // which is when the hub wakes and reads these fields.
            configure();
        }
        StepFrame();
    }
    /// A fade that has not run: its alpha is back where it starts.
    UIUtils::UIFade* NewFade(UIUtils::UIFade::FadeType type, float maxTime, float delay, float wait) {
        Scene::BuildScope build(*scene);
        SceneObject* o = scene->CreateObject("Fade");
        o->AddComponent<RectTransform>();
        return o->AddComponent<UIUtils::UIFade>([=](UIUtils::UIFade& f) {
            // Being enabled must not start it: the tests read the starting alpha first and call
            // Activate themselves.
            f.onEnable = false;
            f.fadeType = type;
            f.maxTime = maxTime;
            f.delayTime = delay;
            f.waitTime = wait;
        });
    }
    float Seconds(UIUtils::UIFade& running, double seconds) {
        // Sixty frames count as a second, rounded to whole frames: 0.15 s is 9 frames and 1.0 /
        // 60.0 is exactly one.
        StepFrames(static_cast<int>(std::lround(seconds * 60.0)));
        return running.Alpha();
    }
};

TEST_F(UIHubTest, TheStageFadeRunsAroundBossLevelsOnly) {
    struct Case {
        int completed;
        bool fades;
    };
    // Both sides of a multiple of ten fade, 9 and 10 as well as 19 and 20; 11 is just past one and
    // 5 is midway.
    for (const Case c :
         {Case{9, true}, Case{10, true}, Case{19, true}, Case{20, true}, Case{5, false}, Case{11, false}}) {
        SCOPED_TRACE(c.completed);
        Restart();
        StartGameScene(c.completed);
        ASSERT_EQ(fade->Alpha(), 0.f);
        ui->ActivateFade();
        // A third of a second in, a running fade is caught above the 0 asserted before it.
        StepFrames(20);
        EXPECT_EQ(fade->Alpha() > 0.f, c.fades);
    }
}

TEST_F(UIHubTest, BarsKeepInsideAndShowTheirLevels) {
    StartGameScene(5);
    ui->InitProgressionBars(3);
    // Below the range: the bar stops at 0 instead of taking -2.
    ui->UpdateProgressionBars(-2);
    EXPECT_EQ(BarValue(), 0);
    ui->UpdateProgressionBars(2);
    // Past the maximum of 3 given to InitProgressionBars, so the bar stays full at 3.
    ui->UpdateProgressionBars(5);
    EXPECT_EQ(BarValue(), 3);
    ui->UpdateLevelFieldsOnBar(5);
    EXPECT_EQ(bar->currentLevelField->text, "5");
    EXPECT_EQ(bar->nextLevelField->text, "6");
    bar->isEndLevel = true;  // shown once the counter has moved on
    // The same 5 now gives 4 and 5 where it gave 5 and 6 before: an end-level bar shows both
    // numbers one lower.
    ui->UpdateLevelFieldsOnBar(5);
    EXPECT_EQ(bar->currentLevelField->text, "4");
    EXPECT_EQ(bar->nextLevelField->text, "5");

    ui->levelProgressionBars.clear();
    ui->InitProgressionBars(10);  // an empty list: nothing to do
    // The bar object still exists and is read directly, so a maximum of 3 rather than 10 shows
    // that the hub reaches bars through its list alone.
    EXPECT_EQ(BarMax(), 3);
}

TEST_F(UIHubTest, ColourThemesReachLateListenersAndFollowChanges) {
    StartWithHub(1, [&] { ui->powerUpColors = {Color::White(), Color{1.f, 0.f, 0.f, 1.f}}; });
    // Makes an image with a colour changer bound to it and returns the image, whose colour is what
    // the test reads. The build scope ends with the call, so the changer has taken its starting
    // colour by the time the caller looks.
    auto changer = [&](bool gameplay) {
        Scene::BuildScope build(*scene);
        SceneObject* o = scene->CreateObject("Tinted");
        o->AddComponent<RectTransform>();
        UIImage* image = o->AddComponent<UIImage>();
        o->AddComponent<UIColorChanger>([&](UIColorChanger& c) {
            c.isGameplay = gameplay;
            c.imageField = image;
        });
        return image;
    };
    UIImage* gameplay = changer(true);
    EXPECT_EQ(gameplay->color, (Color{0.f, 0.f, 0.f, 0.f}));  // no background applied yet
    const Color dusk{0.4f, 0.3f, 0.8f, 1.f};
    ui->ChangeGameplayUIColor(dusk);
    EXPECT_EQ(gameplay->color, dusk);
    EXPECT_EQ(changer(true)->color, dusk);  // made after the background: starts with its colour

    UIImage* menu = changer(false);
    EXPECT_EQ(menu->color, Color::White());
    ui->ChangeUIColor(1);
    EXPECT_EQ(menu->color, (Color{1.f, 0.f, 0.f, 1.f}));
    // Menu and gameplay colours are separate events: the menu change leaves this image as it was.
    EXPECT_EQ(gameplay->color, dusk);

    scene->Destroy(&menu->Object());
    // The frame lets the destruction finish before the next colour change. This was the one menu
    // listener, so the count must drop to 0.
    StepFrame();
    ui->ChangeUIColor(0);  // the destroyed changer has left the list
    EXPECT_EQ(ui->onMenuColorChange.Count(), 0u);
}

TEST_F(UIHubTest, ABackgroundPickTintsEveryListenerAndASecondPickTintsThemAgain) {
    StartGameScene();
    SkinManager* skins = manager->GetSkinManager();
    ASSERT_NE(skins, nullptr);
    const Color dusk{0.9f, 0.4f, 0.3f, 1.f};
    const Color ice{0.2f, 0.7f, 0.8f, 1.f};
    // Pushed in this order, dusk is index 0 and ice index 1, which holds only while the list is
    // empty beforehand. The loop over indices below relies on it.
    for (const Color c : {dusk, ice}) {
        BackgroundData background;
        background.name = c == dusk ? "Canyon" : "Snow";
        background.colorUI = c;
        skins->backgroundData.push_back(background);
    }
    std::vector<UIImage*> images;
    std::vector<UIColorChanger*> changers;
    {
        Scene::BuildScope build(*scene);
        for (int i = 0; i < 3; ++i) {
            SceneObject* o = scene->CreateObject("Tinted");
            o->AddComponent<RectTransform>();
            UIImage* image = o->AddComponent<UIImage>();
            changers.push_back(o->AddComponent<UIColorChanger>([image](UIColorChanger& c) {
                c.isGameplay = true;
                c.imageField = image;
            }));
            images.push_back(image);
        }
    }
    // The second pass matters most: all three images must go on from dusk to ice, so a listener
    // has to stay registered after it has been called once.
    for (auto [index, colour] : {std::pair{0, dusk}, std::pair{1, ice}}) {
        skins->ChangeBackground(index, false);
        for (const UIImage* image : images) EXPECT_EQ(image->color, colour) << "background " << index;
    }

    // Removed by value: the same target and operation as the one registered.
    ui->UnregisterOnGameplayColorChange(changers[1], &UIColorChanger::ChangeColor);
    // The loop left every image at ice, so going back to dusk tells the removed listener from the
    // two that remain.
    skins->ChangeBackground(0, false);
    EXPECT_EQ(images[0]->color, dusk);
    EXPECT_EQ(images[1]->color, ice) << "a removed listener keeps its last colour";
    EXPECT_EQ(images[2]->color, dusk);
    EXPECT_EQ(ui->onGameplayColorChange.Count(), 2u);
}

TEST_F(UIHubTest, StreakNoticeRoundsHalvesToEven) {
    StartWithHub(1, [&] {
        SceneObject* o = scene->CreateObject("Notice");
        o->AddComponent<RectTransform>();
        // The {0} has to outlast the first show, since three values in a row are each put into the
        // whole template.
        o->CreateChild("Text")->AddComponent<UIText>([](UIText& t) { t.text = "+{0}%"; });
        ui->extraStreakDamageUI = o->AddComponent<UIPanel>();
    });
    UIText* text = ui->extraStreakDamageUI->Object().GetComponentInChildren<UIText>(true);
    // 12.5 and 13.5 are exact in binary, so they are true halves: the first goes down to the even
    // 12, the second up to the even 14. Rounding halves up would give 13 for the first.
    for (auto [value, shown] : {std::pair{12.5f, "+12%"}, std::pair{13.5f, "+14%"}, std::pair{10.f, "+10%"}}) {
        ui->ShowExtraDamage(value);
        EXPECT_EQ(text->text, shown);
    }
}

TEST_F(UIHubTest, TheEndlessEntryOpensFromItsLevel) {
    for (auto [level, open] : {std::pair{99, false}, std::pair{100, true}}) {
        // The level is fixed when the game is built, so each side of the limit needs a game of its
        // own.
        Restart();
        StartWithHub(level, [&] {
            SceneObject* entry = scene->CreateObject("Endless");
            entry->AddComponent<RectTransform>();
            entry->AddComponent<UIButton>();
            ui->endlessButton = entry;
        });
        EXPECT_EQ(ui->endlessButton->GetComponent<UIButton>()->interactable, open) << level;
    }
}

TEST_F(UIHubTest, ADefaultFadeReachesFullInOneRealSecondAlsoPaused) {
    UIUtils::UIFade* made = NewFade(UIUtils::UIFade::FadeType::FadeIn, 1.f, 0.f, 0.f);
    EXPECT_EQ(made->Alpha(), 0.f);
    // Scaled time stands still from here on, so progress can come from real time alone.
    Time::SetTimeScale(0.f);
    made->Activate();
    EXPECT_NEAR(Seconds(*made, 0.5), 0.5f, 0.05f);
    // 0.5 s and 0.6 s make 1.1 s, just past the one-second fade.
    EXPECT_EQ(Seconds(*made, 0.6), 1.f);  // exactly the final alpha, whatever frame fell on the end
    Time::SetTimeScale(1.f);
}

TEST_F(UIHubTest, AnOutInFadeWaitsBetweenItsHalvesOnScaledTime) {
    // The course with these settings: 0.2 s delay, 0.5 s down, 1 s wait, 0.2 s delay again, 0.5 s
    // up.
    UIUtils::UIFade* made = NewFade(UIUtils::UIFade::FadeType::FadeOutIn, 0.5f, 0.2f, 1.f);
    EXPECT_EQ(made->Alpha(), 1.f);
    made->Activate();
    EXPECT_EQ(Seconds(*made, 0.15), 1.f);           // the delay
    EXPECT_NEAR(Seconds(*made, 0.3), 0.5f, 0.05f);  // halfway down
    // 0.75 s in all: the way down ended at 0.7 s, so about 0.05 s of the wait has already run.
    EXPECT_EQ(Seconds(*made, 0.3), 0.f);
    // Paused: the wait between the halves stands still.
    Time::SetTimeScale(0.f);
    EXPECT_EQ(Seconds(*made, 3.0), 0.f);
    Time::SetTimeScale(1.f);
    // About 0.95 s of the wait and the 0.2 s delay are left, 1.15 s together, so 1.1 s stops just
    // short of the way up.
    EXPECT_EQ(Seconds(*made, 1.1), 0.f);  // the rest of the wait and the second delay
    // The last 0.05 s of delay and the 0.5 s up fit into 0.6 s.
    EXPECT_EQ(Seconds(*made, 0.6), 1.f);
}

TEST_F(UIHubTest, WithReducedMotionAScreenFlashIsUnseenAndAPanelFadeIsNot) {
    Tween::SetReducedMotion(true);
    for (const bool flash : {true, false}) {
        UIUtils::UIFade* made = NewFade(UIUtils::UIFade::FadeType::FadeInOut, 0.5f, 0.f, 0.2f);
        made->screenFlash = flash;
        made->Activate();
        float brightest = 0.f;
        // Eighty frames are 1.33 s, enough for 0.5 s up, 0.2 s wait and 0.5 s down. Looking at
        // every frame catches the peak, which the final alpha of 0 would not show.
        for (int i = 0; i < 80; ++i) brightest = std::max(brightest, Seconds(*made, 1.0 / 60.0));
        EXPECT_EQ(brightest, flash ? 0.f : 1.f) << (flash ? "screen flash" : "panel fade");
        EXPECT_EQ(made->Alpha(), 0.f) << "both end where they began";
    }
    // Off again, the flash is seen as ever.
    Tween::SetReducedMotion(false);
    UIUtils::UIFade* made = NewFade(UIUtils::UIFade::FadeType::FadeIn, 0.5f, 0.f, 0.f);
    made->screenFlash = true;
    made->Activate();
    EXPECT_EQ(Seconds(*made, 0.6), 1.f);
}

}  // namespace
}  // namespace moo::test
