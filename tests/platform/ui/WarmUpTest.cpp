// Screens hidden when a scene is prepared (cards, end-of-level screens) are rasterised ahead, at
// the size they are shown at, so that their first frame rasterises nothing; so is what is shown
// but faded out.

#include "UIFixture.h"
#include "platform/render/TextureStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIText.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace moo::test {
namespace {

bool Bright(Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; }

class WarmUpTest : public UIFixture {
protected:
    /// A card faded out and switched off, as screens wait to be shown: art, and a wrapped
    /// outlined label whose box comes from the card's layout group.
    void BuildHiddenCard() {
        RectTransform* box = Box("Card", nullptr, {0.5f, 0.5f}, {}, {900.f, 900.f});
        card = &box->Object();
        card->AddComponent<CanvasGroup>([](CanvasGroup& g) { g.alpha = 0.f; });
        card->AddComponent<VerticalLayoutGroup>([](VerticalLayoutGroup& v) {
            v.controlChildWidth = true;
            v.controlChildHeight = true;
        });
        RectTransform* art = Box("Art", card, {0.5f, 0.5f}, {}, {100.f, 100.f});
        art->Object().AddComponent<UIImage>([](UIImage& i) { i.sprite = "ui/coin"; });
        RectTransform* words = Box("Words", card, {0.5f, 0.5f}, {}, {100.f, 100.f});
        label = words->Object().AddComponent<UIText>([](UIText& t) {
            t.text = "Destroyed orbs drop coins";
            t.fontSize = 60.f;
            t.outlineWidth = 4.f;
        });
        card->SetActive(false);
    }

    SceneObject* card = nullptr;
    UIText* label = nullptr;
};

TEST_F(WarmUpTest, AHiddenScreenIsRasterisedAheadAndItsFirstFrameRasterisesNothing) {
    BuildHiddenCard();
    Frame();
    EXPECT_EQ(label->RenderCount(), 0) << "a hidden label is not drawn";
    render->Prepare(*scene);
    EXPECT_EQ(label->RenderCount(), 0) << "warming waits for the first frame";
    // A few milliseconds of it a frame, each frame going on where the last stopped.
    Frames(10);
    EXPECT_EQ(label->RenderCount(), 1);
    const std::size_t kept = render->Textures().SurfaceCount();

    card->SetActive(true);
    card->GetComponent<CanvasGroup>()->alpha = 1.f;
    Frame();
    EXPECT_EQ(label->RenderCount(), 1) << "laid out and sized as when shown: nothing is rasterised again";
    EXPECT_EQ(render->Textures().SurfaceCount(), kept);
    const UIRect words = label->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_GT(CountPixels(words, Bright), 100) << "the warmed label shows";
}

TEST_F(WarmUpTest, WarmingDrawsNothing) {
    BuildHiddenCard();
    Frame();
    const UIRect cardBox = card->GetComponent<RectTransform>()->ScreenRect();
    const int before = CountPixels(cardBox, Bright);
    render->Prepare(*scene);
    Frame();
    EXPECT_EQ(CountPixels(cardBox, Bright), before);
    EXPECT_FALSE(card->ActiveSelf()) << "the screen stays hidden";
}

// What is shown but faded out when the scene is prepared (a logo about to fade in) is rasterised
// by the preparation, not by the frame it starts to show in, and nothing of it is drawn.
TEST_F(WarmUpTest, APreparedSceneRasterisesWhatIsShownFadedOut) {
    BuildHiddenCard();
    card->SetActive(true);
    Frame();
    EXPECT_EQ(label->RenderCount(), 0) << "faded out: not drawn";
    const UIRect cardBox = card->GetComponent<RectTransform>()->ScreenRect();
    const int before = CountPixels(cardBox, Bright);
    render->Prepare(*scene);
    EXPECT_EQ(label->RenderCount(), 1);
    const std::size_t kept = render->Textures().SurfaceCount();
    Frame();
    EXPECT_EQ(CountPixels(cardBox, Bright), before) << "still faded out";
    card->GetComponent<CanvasGroup>()->alpha = 1.f;
    Frame();
    EXPECT_EQ(label->RenderCount(), 1);
    EXPECT_EQ(render->Textures().SurfaceCount(), kept);
    EXPECT_GT(CountPixels(label->GetComponent<RectTransform>()->ScreenRect(), Bright), 100);
}

}  // namespace
}  // namespace moo::test
