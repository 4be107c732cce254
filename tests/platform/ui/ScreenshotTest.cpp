// A whole menu screen drawn headless in English and in Russian, written as PNG beside the test
// program for a person to look at: buttons, a greyed price button, a slider, a scrolling list
// and rich text with the coin and gem icons.

#include "UIFixture.h"

#include "platform/core/Paths.h"
#include "platform/locale/Localization.h"
#include "platform/locale/TextFormat.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/UIRectMask.h"
#include "platform/ui/UIScrollList.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "platform/ui/detail/FontLibrary.h"

#include <SDL_ttf.h>

#include <filesystem>

namespace moo::test {
namespace {

// Builds one menu screen from the current language's texts and keeps pointers to the parts the
// test looks at. Each pass sets the language, builds, drags the list, saves the picture, checks
// pixels and clears the canvas for the next language.
class ScreenshotTest : public UIFixture {
protected:
    // The data folder is moved to a temporary place before the reload, so the reload already runs
    // with it.
    ScreenshotTest() {
        Paths::SetDataFolder(std::filesystem::temp_directory_path() / "moo-ui-screenshot-test");
        Localization::Reload();
    }
    ~ScreenshotTest() override { Localization::Reload(); }

    // A null parent puts the label straight on the canvas. The box is in canvas units and is the
    // room for the text, not the size of its letters.
    UIText* Label(SceneObject* parent, const std::string& text, float size, Vector2 anchor, Vector2 position,
                  Vector2 box) {
        RectTransform* r = Box("Label", parent, anchor, position, box);
        return r->Object().AddComponent<UIText>([&](UIText& t) {
            t.text = text;
            t.fontSize = size;
        });
    }
    UIImage* Art(SceneObject* parent, const char* art, Vector2 anchor, Vector2 position, Vector2 size) {
        RectTransform* r = Box(art, parent, anchor, position, size);
        return r->Object().AddComponent<UIImage>([art](UIImage& i) { i.sprite = art; });
    }

    // The scene owns all of these. The pointers are good only until the canvas children are
    // destroyed at the end of the pass.
    struct Screen {
        UIText* title;
        UIText* coins;
        UIButton* play;
        UIButton* price;
        UISlider* slider;
        UIScrollList* list;
        RectTransform* listView;
    };

    Screen Build() {
        // Texts are looked up while building and stored as plain strings, so the language must be
        // set before Build is called.
        const auto T = [](const char* key) { return Localization::Text(key); };
        Screen s{};
        // The card is the first child of the canvas and the coins label the second. The clean-up
        // at the end of the test relies on this order.
        RectTransform* card = Box("Card", nullptr, {0.5f, 0.5f}, {0.f, -40.f}, {1000.f, 1700.f});
        card->Object().AddComponent<UIImage>([](UIImage& i) {
            i.sprite = "ui/panel_dark";
            i.type = UIImage::EType::Sliced;
            i.sliceBorder = 60.f;
        });
        SceneObject* c = &card->Object();
        s.title = Label(c, T("ShopID"), 96.f, {0.5f, 1.f}, {0.f, -110.f}, {900.f, 140.f});
        s.title->bold = true;
        s.title->outlineWidth = 6.f;
        s.title->color = Color::FromBytes(255, 210, 63);
        s.coins = Label(nullptr, "<sprite=0> 12.3k   <sprite=1> 45", 56.f, {0.5f, 1.f}, {0.f, -50.f}, {900.f, 80.f});
        s.coins->outlineWidth = 3.f;

        // The play button and a price button the wallet cannot pay for.
        auto button = [&](const char* art, const std::string& text, Vector2 position, UIText** label) {
            // The label is a child of the button's image, so it moves with it, and it sits 8 units
            // above the centre.
            UIImage* image = Art(c, art, {0.5f, 1.f}, position, {760.f, 170.f});
            *label = Label(&image->Object(), text, 58.f, {0.5f, 0.5f}, {0.f, 8.f}, {700.f, 140.f});
            (*label)->bold = true;
            (*label)->autoSize = true;
            (*label)->minSize = 30.f;
            (*label)->maxSize = 58.f;
            (*label)->outlineWidth = 4.f;
            (*label)->outlineColor = Color::FromBytes(43, 33, 64);
            return image->Object().AddComponent<UIButton>();
        };
        UIText* playLabel = nullptr;
        UIText* priceLabel = nullptr;
        // The number 12 is put into the translated text, so the place of the number is up to each
        // language.
        s.play = button("ui/button_green", TextFormat::Format(T("PlayID"), 12), {0.f, -300.f}, &playLabel);
        s.price = button("ui/button_blue", T("UpgradesID") + "  <sprite=0> 1.5k", {0.f, -500.f}, &priceLabel);
        // This is what greys the button; its art and label are set up just like those of the play
        // button.
        s.price->interactable = false;

        // Progress through the level.
        UIImage* frame = Art(c, "ui/progress_frame", {0.5f, 1.f}, {0.f, -680.f}, {800.f, 90.f});
        // The fill starts with no size, since the slider it is handed to shapes it from the value.
        RectTransform* fill = Box("Fill", &frame->Object(), {0.f, 0.f}, {}, {0.f, 0.f});
        fill->Object().AddComponent<UIImage>([](UIImage& i) { i.sprite = "ui/progress_fill"; });
        // The maximum is set before the value, so that 60 is taken against 100 and the bar is 60%
        // full. The pixel checks on the bar depend on that share.
        s.slider = frame->Object().AddComponent<UISlider>([&](UISlider& sl) {
            sl.fillRect = fill;
            sl.SetMaxValue(100.f);
            sl.SetValue(60.f);
        });

        // A list of skins with their prices, longer than its viewport.
        s.listView = Box("List", c, {0.5f, 0.f}, {0.f, 80.f}, {860.f, 760.f});
        s.listView->pivot = {0.5f, 0.f};
        s.listView->Object().AddComponent<UIImage>([](UIImage& i) {
            i.color = Color{0.f, 0.f, 0.f, 0.25f};
            i.cornerRadius = 30.f;
        });
        s.listView->Object().AddComponent<UIRectMask>();
        SceneObject* content = scene->CreateObject("Content", &s.listView->Object());
        // The content is as wide as the viewport and hangs from its top edge, so it grows downward
        // and a larger anchored y scrolls it up.
        auto* contentRect = content->AddComponent<RectTransform>([](RectTransform& r) {
            r.anchorMin = {0.f, 1.f};
            r.anchorMax = {1.f, 1.f};
            r.pivot = {0.5f, 1.f};
            r.sizeDelta = {0.f, 0.f};
        });
        content->AddComponent<VerticalLayoutGroup>([](VerticalLayoutGroup& g) {
            g.padding = UIPadding::All(20.f);
            g.spacing = 16.f;
            g.controlChildWidth = true;
        });
        // The content takes its height from the rows: 6 * 150 + 5 * 16 + 2 * 20 = 1020. The
        // viewport is 760, which leaves 260 units to scroll.
        content->AddComponent<ContentSizeFitter>();
        const char* rows[] = {"CowsID", "WeaponsID", "BackgroundsID", "TrophiesID", "SkinsID", "LeaderboardID"};
        int i = 0;
        for (const char* key : rows) {
            // The width of 100 is replaced by the layout group, which stretches the row to 860 -
            // 40 = 820. The height of 150 is kept.
            RectTransform* row = Box("Row", content, {0.f, 0.f}, {}, {100.f, 150.f});
            row->Object().AddComponent<UIImage>([](UIImage& img) {
                img.sprite = "ui/panel";
                img.type = UIImage::EType::Sliced;
                img.sliceBorder = 50.f;
                img.sliceScale = 0.6f;
            });
            UIText* name = Label(&row->Object(), T(key), 52.f, {0.f, 0.5f}, {40.f, 0.f}, {480.f, 110.f});
            name->GetComponent<RectTransform>()->pivot = {0.f, 0.5f};
            name->alignment = {EHorizontalAlignment::Left, EVerticalAlignment::Middle};
            name->color = Color::FromBytes(43, 33, 64);
            // Rows alternate between the two icons: row 0 costs 250 with icon 0, row 1 costs 10
            // with icon 1, and row 2 costs 750 with icon 0.
            const std::string price =
                i % 2 ? "<sprite=1> " + std::to_string(5 * (i + 1)) : "<sprite=0> " + std::to_string(250 * (i + 1));
            UIText* cost = Label(&row->Object(), price, 52.f, {1.f, 0.5f}, {-30.f, 0.f}, {300.f, 110.f});
            cost->GetComponent<RectTransform>()->pivot = {1.f, 0.5f};
            cost->alignment = {EHorizontalAlignment::Right, EVerticalAlignment::Middle};
            cost->color = Color::FromBytes(43, 33, 64);
            cost->bold = true;
            ++i;
        }
        // Added last, when the content it scrolls already exists.
        s.list = s.listView->Object().AddComponent<UIScrollList>(
            [contentRect](UIScrollList& l) { l.content = contentRect; });
        return s;
    }
};

// The upper limit on green keeps out paler yellows and whites, so that white digits beside the
// icon don't count.
bool CoinYellow(Color c) { return c.r > 0.9f && c.g > 0.7f && c.g < 0.92f && c.b < 0.4f; }
// Half of the largest possible sum, enough to tell a light row from the dark card behind it.
bool Lit(Color c) { return c.r + c.g + c.b > 1.5f; }

TEST_F(ScreenshotTest, AMenuScreenInEnglishAndRussian) {
    // Every Russian letter must come from the font itself, not a missing-glyph box.
    TTF_Font* font = detail::FontLibrary::Instance().Get(false, 32);
    ASSERT_NE(font, nullptr);
    // The loop runs over the whole literal, including its closing zero, which is not a letter and
    // is let through.
    for (char32_t letter : U"МагазинКоровыЁё")
        EXPECT_TRUE(letter == 0 || TTF_GlyphIsProvided32(font, letter)) << static_cast<int>(letter);

    for (const char* language : {"en", "ru"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(Localization::SetLanguage(language));
        const Screen s = Build();
        // The screen must be laid out before its rectangle is used to place the finger.
        Frames(2);
        // Scroll the list a little, as a person would, so that a row is cut by the viewport.
        const Vector2 centre = s.listView->ScreenRect().Center();
        finger.Press(centre);
        Frame();
        // Eight steps of 10 pixels make 80 pixels, or 160 canvas units at the half scale of this
        // output. That is within the 260 there are to scroll, so the list doesn't stretch past its
        // end.
        for (int step = 1; step <= 8; ++step) {
            finger.MoveTo(centre + Vector2{0.f, -10.f * static_cast<float>(step)});
            Frame();
        }
        // Holding still before letting go leaves no fling, so the list stays where the drag left
        // it.
        Frames(12);
        finger.Release();
        Frames(30);
        // The language is part of the name, so the second pass doesn't overwrite the first
        // picture.
        const std::filesystem::path file =
            std::filesystem::current_path() / (std::string("ui-screen-") + language + ".png");
        ASSERT_TRUE(render->SaveScreenshot(file.string()));

        // Well under the 160 units dragged, so a small loss at the start of the drag is allowed.
        EXPECT_GT(s.list->GetComponent<UIScrollList>()->content->anchoredPosition.y, 100.f);
        EXPECT_GT(CountPixels(s.title->GetComponent<RectTransform>()->ScreenRect(),
                              [](Color c) { return c.r > 0.9f && c.g > 0.7f && c.b < 0.4f; }),
                  200)
            << "the title's letters";
        EXPECT_GT(CountPixels(s.coins->GetComponent<RectTransform>()->ScreenRect(), CoinYellow), 60) << "the coin icon";
        const UIRect bar = s.slider->GetComponent<RectTransform>()->ScreenRect();
        const auto green = [](Color c) { return c.g > 0.7f && c.r < 0.5f && c.b < 0.5f; };
        // The fill ends at 60% of the bar. The first 55% must show green and the last 35% none,
        // which leaves 5% on each side for the fill's rounded or soft end.
        EXPECT_GT(CountPixels({bar.x, bar.y, bar.width * 0.55f, bar.height}, green), 100);
        EXPECT_EQ(CountPixels({bar.x + bar.width * 0.65f, bar.y, bar.width * 0.35f, bar.height}, green), 0);
        // The greyed button is darker than the live one.
        const Color live =
            Pixel(static_cast<int>(CentreOf(*s.play).x - 150), static_cast<int>(CentreOf(*s.play).y - 15));
        // Both buttons are sampled at the same offset from the centre, 150 pixels left and 15 up.
        // At half scale a button is 380x85 pixels, so the point is well inside it.
        const Color grey =
            Pixel(static_cast<int>(CentreOf(*s.price).x - 150), static_cast<int>(CentreOf(*s.price).y - 15));
        EXPECT_LT(grey.r + grey.g + grey.b, live.r + live.g + live.b);
        // Rows are cut at the viewport's upper edge: nothing of them above it.
        const UIRect view = s.listView->ScreenRect();
        // The strip runs from 6 to 2 pixels above the viewport. After the scroll the first row
        // reaches from 140 units above the edge to 10 below it, so without the mask it would show
        // here.
        EXPECT_EQ(CountPixels({view.x + 40.f, view.y - 6.f, view.width - 80.f, 4.f}, Lit), 0);

        // Removes the card and the coins label. The index 1 is right only as long as the first
        // Destroy leaves the child list as it is until the frame runs.
        scene->Destroy(canvasObject->Child(0));
        scene->Destroy(canvasObject->Child(1));
        Frame();
    }
}

}  // namespace
}  // namespace moo::test
