// Effect tints and the shop animations.

#include "game/core/GameFlowFixture.h"

#include "platform/render/Animator.h"
#include "platform/render/SkeletonEffect.h"
#include "platform/render/SortingGroup.h"
#include "presentation/OnShopSwapAnimator.h"
#include "presentation/SkeletonChangeColor.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace moo::test {
namespace {

class EffectPresentationTest : public GameFlowFixture {};

Template PopTemplate(std::vector<Color> pool) {
    // The pool is captured by value because the template runs this later, once for every instance,
    // when the argument is gone. The tint lands on the SkeletonEffect of the child, not on the
    // root.
    return Template("Pop", [pool](SceneObject& root) {
        root.AddComponent<SkeletonChangeColor>([&](SkeletonChangeColor& c) { c.colorPool = pool; });
        root.CreateChild("Skeleton")->AddComponent<SkeletonEffect>();
    });
}

TEST_F(EffectPresentationTest, EffectsTakeAColourOfThePoolAndShareOneContainerPerScene) {
    const std::vector<Color> pool = {Color{1.f, 0.f, 0.f, 1.f}, Color{0.f, 1.f, 0.f, 1.f}, Color{0.f, 0.f, 1.f, 1.f}};
    const Template pop = PopTemplate(pool);
    // Tuples of the channels give the set an ordering to tell colours apart by.
    std::set<std::tuple<float, float, float>> drawn;
    SceneObject* container = nullptr;
    // With even, independent draws, 24 tries miss one of three colours less than once in 5,000
    // runs; fewer tries would make the count of 3 below unreliable.
    for (int i = 0; i < 24; ++i) {
        SceneObject* effect = scene->Instantiate(pop);
        // The effect picks its tint and joins the container by the end of this frame, so the
        // checks have to wait for it.
        StepFrame();
        if (container == nullptr) container = SkeletonChangeColor::SortingGroupObject();
        ASSERT_NE(container, nullptr) << "the first effect makes the container";
        EXPECT_EQ(container->Name(), SkeletonChangeColor::ContainerName);
        EXPECT_EQ(effect->Parent(), container) << "every effect joins the same container";
        const Color tint = effect->GetComponentInChildren<SkeletonEffect>()->GetColor();
        EXPECT_TRUE(std::find(pool.begin(), pool.end(), tint) != pool.end());
        drawn.insert({tint.r, tint.g, tint.b});
    }
    EXPECT_EQ(drawn.size(), 3u) << "each colour of the pool comes up";
    EXPECT_EQ(scene->FindObjectsOfType<SortingGroup>().size(), 1u);

    // A new scene has a container of its own.
    scene = std::make_unique<Scene>("Next");
    // The new scene must be current before the container is asked for. The pointer taken above
    // belonged to the old scene and is not used again.
    Scene::SetCurrent(scene.get());
    EXPECT_EQ(SkeletonChangeColor::SortingGroupObject(), nullptr);
    scene->Instantiate(pop);
    StepFrame();
    ASSERT_NE(SkeletonChangeColor::SortingGroupObject(), nullptr);
    EXPECT_EQ(&SkeletonChangeColor::SortingGroupObject()->GetScene(), scene.get());
}

TEST_F(EffectPresentationTest, TheShopAnimationsRunOnRealTimeInTheirPhasesOnly) {
    StartGameScene();
    auto own = std::make_shared<AnimatorController>();
    auto shop = std::make_shared<AnimatorController>();
    SceneObject* cow = scene->CreateObject("Cow");
    auto* animator = cow->AddComponent<Animator>([&](Animator& a) { a.controller = own; });
    cow->AddComponent<OnShopSwapAnimator>([&](OnShopSwapAnimator& s) {
        // The phase is set during set-up so that it is in place when the component first decides
        // which controller to show.
        s.SetRunInPhases(EGameState::MainMenu);
        s.shopController = shop;
    });
    StepFrame();
    EXPECT_EQ(animator->RuntimeController(), shop) << "the scene is in the menu";
    EXPECT_EQ(animator->updateMode, Animator::EUpdateMode::UnscaledTime);
    manager->ChangeState(EGameState::Gameplay);
    // No frame is stepped after the phase change: the swap of controller and time mode happens
    // within the call itself.
    EXPECT_EQ(animator->RuntimeController(), own);
    EXPECT_EQ(animator->updateMode, Animator::EUpdateMode::Normal);
    manager->ChangeState(EGameState::MainMenu);
    EXPECT_EQ(animator->RuntimeController(), shop);
}

}  // namespace
}  // namespace moo::test
