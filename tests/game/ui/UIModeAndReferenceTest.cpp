// The game-mode filter shows its object in its own mode only, and the follower keeps a box at the
// pivot of another box drawn elsewhere.

#include "game/core/GameFlowFixture.h"

#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "ui/UICheckGameMode.h"
#include "ui/UIReference.h"

#include <gtest/gtest.h>

namespace moo::test {
namespace {

using EGameMode = GameManager::EGameMode;

class UIModeAndReferenceTest : public GameFlowFixture {
protected:
    SceneObject* Filtered(const char* name, EGameMode mode) {
        SceneObject* o = scene->CreateObject(name);
        o->AddComponent<UICheckGameMode>([mode](UICheckGameMode& c) { c.gameMode = mode; });
        return o;
    }

    /// A canvas with a badge at the end of a scaled bar, and a follower in a layer of its own.
    void BuildFollower(float delay, bool badgeShown) {
        Scene::BuildScope build(*scene);
        SceneObject* canvas = scene->CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
        SceneObject* track = canvas->CreateChild("Bar");
        track->AddComponent<RectTransform>([](RectTransform& r) {
            r.Anchor({0.5f, 1.f}, {0.f, -8.f}, {480.f, 120.f});
        });
        track->transform.SetLocalScale({0.8f, 0.8f, 1.f});
        SceneObject* badgeObject = track->CreateChild("Badge");
        badge = badgeObject->AddComponent<RectTransform>([](RectTransform& r) {
            r.Anchor({1.f, 0.5f}, {-10.f, 4.f}, {120.f, 120.f});
        });
        badgeObject->SetActive(badgeShown);
        layer = canvas->CreateChild("Layer");
        layer->AddComponent<RectTransform>([](RectTransform& r) { r.Stretch(); });
        layer->SetActive(false);
        SceneObject* followerObject = layer->CreateChild("Follower");
        follower = followerObject->AddComponent<RectTransform>([](RectTransform& r) {
            r.Anchor({0.f, 0.f}, {30.f, 40.f}, {120.f, 120.f});
        });
        followerObject->AddComponent<UIReference>([&](UIReference& r) {
            r.reference = badge;
            r.delay = delay;
        });
    }
    static Vector2 DrawnPivot(const RectTransform& r) {
        const UIRect box = r.ScreenRect();
        return {box.x + r.pivot.x * box.width, box.y + (1.f - r.pivot.y) * box.height};
    }
    bool Follows() const {
        const Vector2 a = DrawnPivot(*follower);
        const Vector2 b = DrawnPivot(*badge);
        return follower->pivot == badge->pivot && std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f;
    }

    RectTransform* badge = nullptr;
    RectTransform* follower = nullptr;
    SceneObject* layer = nullptr;
};

TEST_F(UIModeAndReferenceTest, AModeChangeShowsTheModesObjectsAndHidesTheOthers) {
    SceneObject* normal = nullptr;
    SceneObject* endless = nullptr;
    {
        Scene::BuildScope build(*scene);
        BuildGame();
        normal = Filtered("Normal only", EGameMode::Normal);
        endless = Filtered("Endless only", EGameMode::Endless);
    }
    StepFrame();
    // The current mode is Normal, but nothing is looked at before the first change.
    EXPECT_TRUE(normal->ActiveSelf());
    EXPECT_TRUE(endless->ActiveSelf());

    struct Case {
        EGameMode mode;
        bool normalShown;
        bool endlessShown;
    };
    // A hidden filter still hears the change that brings it back; the same mode twice keeps it.
    for (const Case c : {Case{EGameMode::Endless, false, true}, Case{EGameMode::Normal, true, false},
                         Case{EGameMode::Normal, true, false}, Case{EGameMode::Endless, false, true}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        manager->SetGameMode(c.mode);
        StepFrame();
        EXPECT_EQ(normal->ActiveSelf(), c.normalShown);
        EXPECT_EQ(endless->ActiveSelf(), c.endlessShown);
    }

    const std::size_t listeners = manager->OnChangeGameMode.Count();
    scene->Destroy(endless);
    StepFrame();
    manager->SetGameMode(EGameMode::Normal);  // a destroyed filter has left the event
    EXPECT_EQ(manager->OnChangeGameMode.Count(), listeners - 1);
}

TEST_F(UIModeAndReferenceTest, WithNoDelayTheFollowerTakesThePivotAndPlaceAtOnce) {
    BuildFollower(0.f, true);
    StepFrame();
    EXPECT_FALSE(Follows());
    layer->SetActive(true);
    EXPECT_TRUE(Follows()) << "where the badge is drawn, the bar's scale included";

    // Moved and shown again: it follows at each activation.
    badge->anchoredPosition = {-60.f, -20.f};
    layer->SetActive(false);
    layer->SetActive(true);
    EXPECT_TRUE(Follows());
}

TEST_F(UIModeAndReferenceTest, WithADelayTheFollowerWaitsItInRealTimeAndThenForItsReference) {
    struct Case {
        bool badgeShown;
        bool followsAfterTheDelay;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.badgeShown);
        scene = std::make_unique<Scene>("Test");
        Scene::SetCurrent(scene.get());
        BuildFollower(0.5f, c.badgeShown);
        StepFrame();
        Time::SetTimeScale(0.f);  // the delay is in real time
        layer->SetActive(true);
        StepFrames(27);
        EXPECT_FALSE(Follows()) << "before its delay";
        StepFrames(6);
        EXPECT_EQ(Follows(), c.followsAfterTheDelay);
        if (!c.badgeShown) {
            badge->Object().SetActive(true);
            StepFrame();
            EXPECT_TRUE(Follows()) << "once its reference is shown";
        }
        Time::SetTimeScale(1.f);
    }
}

}  // namespace
}  // namespace moo::test
