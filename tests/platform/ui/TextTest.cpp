// Labels on screen: text drawn inside its box, the kept texture, automatic sizing, wrapping,
// outlines, rich-text colours and the coin and gem icons.

#include "UIFixture.h"

#include "platform/core/Log.h"
#include "platform/ui/UIText.h"
#include "platform/ui/detail/FontLibrary.h"
#include "platform/ui/detail/TextLayout.h"

#include <cstring>

namespace moo::test {
namespace {

// All three channels must pass 0.8, so this counts the solid inside of white letters and leaves
// out their softer edges, coloured text and mid grey.
bool Bright(Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; }
// Sums the channels, so faint edge pixels and any colour count too: a grey of 0.11 per channel
// gives 0.33 and passes. It suits checks that nothing at all was drawn on the black background.
bool Lit(Color c) { return c.r + c.g + c.b > 0.3f; }
// The coin's face (#ffd23f) and the gem's facets (#27b0f0, #5ee8ff, #1a72d0 ...).
bool CoinYellow(Color c) { return c.r > 0.9f && c.g > 0.7f && c.g < 0.92f && c.b < 0.4f; }
bool GemBlue(Color c) { return c.b > 0.8f && c.r < 0.6f && c.b > c.r + 0.3f; }

class TextTest : public UIFixture {
protected:
    // Size, position and font size are in canvas units, and the position counts from the canvas
    // centre. An 800x200 box therefore covers 400x100 pixels, and the 60 unit font is 30 pixels
    // high.
    UIText* Label(const std::string& text, Vector2 size, Vector2 position = {}) {
        RectTransform* box = Box("Label", nullptr, {0.5f, 0.5f}, position, size);
        return box->Object().AddComponent<UIText>([&](UIText& t) {
            t.text = text;
            t.fontSize = 60.f;
        });
    }
    // The box in screen pixels, the unit that CountPixels, CountRows and ForPixels expect.
    UIRect ScreenBox(const UIText& label) const { return label.GetComponent<RectTransform>()->ScreenRect(); }
};

TEST_F(TextTest, TextIsDrawnInsideItsBoxOnly) {
    UIText* label = Label("Hello, коровы!", {800.f, 200.f});
    Frame();
    const UIRect box = ScreenBox(*label);
    EXPECT_GT(CountPixels(box, Bright), 80);
    // Counts with Lit, not Bright, so that even a faint edge pixel outside the box makes the two
    // totals differ.
    const int everywhere = CountPixels({0.f, 0.f, static_cast<float>(width), static_cast<float>(height)}, Lit);
    EXPECT_EQ(everywhere, CountPixels(box, Lit)) << "nothing drawn outside the label's box";
}

TEST_F(TextTest, TheRenderedTextIsKeptUntilItChanges) {
    UIText* label = Label("Score 10", {800.f, 200.f});
    Frames(3);
    EXPECT_EQ(label->RenderCount(), 1);
    label->color = label->color.WithAlpha(0.5f);  // alpha is applied when drawing
    // Moving the label, like fading it, must reuse the kept texture, so the count stays at 1 over
    // the next frames.
    label->GetTransform().SetLocalPosition({0.f, 300.f, 0.f});
    Frames(2);
    EXPECT_EQ(label->RenderCount(), 1);
    label->text = "Score 11";
    Frames(2);
    EXPECT_EQ(label->RenderCount(), 2);
    // Unlike alpha, a new base colour needs a new rendering. The frame between this change and the
    // font size lets each one count by itself: 2 after the text, 3 after the colour, 4 after the
    // size.
    label->color = Color::Red();
    Frame();
    label->fontSize = 40.f;
    Frame();
    EXPECT_EQ(label->RenderCount(), 4);
}

// A text shown before, by this label or another, is drawn from the kept rendering: the numbers on
// orbs come back again and again.
TEST_F(TextTest, TheSameTextIsRenderedOnceForEveryLabelThatShowsIt) {
    // The boxes span -400 to -200 and 200 to 400 across, so neither label's pixels can be counted
    // for the other.
    UIText* first = Label("7", {200.f, 200.f}, {-300.f, 0.f});
    UIText* second = Label("7", {200.f, 200.f}, {300.f, 0.f});
    Frame();
    // The sum is tested because it does not matter which of the two labels did the rendering.
    EXPECT_EQ(first->RenderCount() + second->RenderCount(), 1);
    EXPECT_GT(CountPixels(ScreenBox(*second), Bright), 20) << "both are drawn";
    EXPECT_GT(CountPixels(ScreenBox(*first), Bright), 20);
    first->text = "6";
    Frame();
    first->text = "7";
    Frame();
    EXPECT_EQ(first->RenderCount() + second->RenderCount(), 2) << "only the 6 was new";
}

TEST_F(TextTest, AutomaticSizingFitsTheBoxBetweenItsLimits) {
    // At y 500 and y 0, with a height of 150, the two boxes do not overlap. The sum of their pixel
    // counts at the end can then be compared with the whole screen without counting a pixel twice.
    UIText* shortLabel = Label("OK", {600.f, 150.f}, {0.f, 500.f});
    UIText* longLabel = Label("A rather long caption that cannot fit in one line at full size", {600.f, 150.f});
    for (UIText* l : {shortLabel, longLabel}) {
        l->autoSize = true;
        l->minSize = 20.f;
        l->maxSize = 100.f;
    }
    Frame();
    EXPECT_FLOAT_EQ(shortLabel->ResolvedFontSize(), 100.f);
    EXPECT_LT(longLabel->ResolvedFontSize(), 60.f);
    EXPECT_GE(longLabel->ResolvedFontSize(), 20.f);
    const int all = CountPixels({0.f, 0.f, static_cast<float>(width), static_cast<float>(height)}, Lit);
    EXPECT_EQ(all, CountPixels(ScreenBox(*shortLabel), Lit) + CountPixels(ScreenBox(*longLabel), Lit));
}

TEST_F(TextTest, ALabelTooLongForItsBoxAtItsSmallestSizeSaysItOverflows) {
    UIText* fits = Label("OK", {600.f, 150.f}, {0.f, 500.f});
    // With no space to break at, wrapping cannot help this word, so sizing goes down to minSize
    // and stops there although the word is still too wide.
    UIText* word = Label("Datenschutzerklärung", {300.f, 150.f});
    UIText* wraps = Label("a few short words", {300.f, 400.f}, {0.f, -500.f});
    for (UIText* l : {fits, word, wraps}) {
        l->autoSize = true;
        l->minSize = 40.f;
        l->maxSize = 60.f;
    }
    Frame();
    EXPECT_FALSE(fits->Overflows());
    EXPECT_FLOAT_EQ(word->ResolvedFontSize(), 40.f);
    EXPECT_TRUE(word->Overflows()) << "one word, wider than its box at its smallest size";
    EXPECT_FALSE(wraps->Overflows()) << "words that wrap fit";
    word->wrap = false;
    word->autoSize = false;
    // Checks that the overflow flag is worked out afresh: a short text at the fixed size of 60
    // must clear the value left by the long word.
    word->text = "OK";
    Frame();
    EXPECT_FALSE(word->Overflows());
}

TEST_F(TextTest, LongTextWrapsIntoLinesWithinTheWidth) {
    UIText* label = Label("one two three four five six seven eight", {500.f, 800.f});
    Frame();
    const int wrapped = CountRows(ScreenBox(*label), Lit);
    label->wrap = false;
    Frame();
    const int single = CountRows(ScreenBox(*label), Lit);
    // Guards the next check: if the single line drew nothing, any wrapped text would pass the
    // comparison with twice zero.
    EXPECT_GT(single, 10);
    // CountRows skips the empty rows between lines, and a wrapped line lights no more rows than
    // the single line holding all the letters. Two lines could thus reach 2 * single at most, and
    // more than that needs a third.
    EXPECT_GT(wrapped, 2 * single) << "at least three lines";
}

TEST_F(TextTest, AnOutlineDrawsADarkRimAroundTheLetters) {
    // The grey backing is neither dark nor Bright. On the bare black background every empty pixel
    // would count as dark and hide the outline and the shadow.
    RectTransform* back = Box("Back", nullptr, {0.5f, 0.5f}, {}, {1000.f, 400.f});
    back->Object().AddComponent<UIImage>([](UIImage& i) { i.color = Color{0.5f, 0.5f, 0.5f, 1.f}; });
    UIText* label = Label("Outlined", {1000.f, 400.f});
    label->bold = true;
    const auto dark = [](Color c) { return c.r < 0.15f && c.g < 0.15f && c.b < 0.15f; };
    Frame();
    EXPECT_EQ(CountPixels(ScreenBox(*label), dark), 0);
    label->outlineWidth = 4.f;
    Frame();
    EXPECT_GT(CountPixels(ScreenBox(*label), dark), 100);
    EXPECT_GT(CountPixels(ScreenBox(*label), Bright), 50) << "the letters stay on top of their outline";
    // A shadow instead: the dark copy of the letters sits 4 pixels (8 units) lower and to the right.
    label->outlineWidth = 0.f;
    label->shadowOffset = {8.f, 8.f};
    label->shadowColor = Color::Black();
    Frame();
    // Starts as an empty box with its corner far away, so the first pixel found sets the minimum:
    // min(1e9, 100) is 100.
    UIRect letters{1e9f, 1e9f, 0.f, 0.f};
    UIRect shadow{1e9f, 1e9f, 0.f, 0.f};
    const auto grow = [](UIRect& r, int x, int y) {
        const Vector2 lo{std::min(r.x, static_cast<float>(x)), std::min(r.y, static_cast<float>(y))};
        // While the box has no width its XMax would still be the far 1e9 start, so 0 stands in and
        // the pixel's own coordinate wins.
        const Vector2 hi{std::max(r.width > 0.f ? r.XMax() : 0.f, static_cast<float>(x)),
                         std::max(r.height > 0.f ? r.YMax() : 0.f, static_cast<float>(y))};
        r = UIRect::FromMinMax(lo, hi);
    };
    ForPixels(ScreenBox(*label), [&](int x, int y, Color c) {
        if (Bright(c)) grow(letters, x, y);
        if (dark(c)) grow(shadow, x, y);
    });
    // Its left and upper edges hide partly under the letters; its lower and right edges do not.
    EXPECT_GE(shadow.x - letters.x, 3.f);
    EXPECT_GE(shadow.y - letters.y, 3.f);
    // The offset of 8 units is 4 pixels. The tolerance of 1.5 allows for soft edge pixels that
    // pass neither the dark nor the Bright test and so shift the measured edges.
    EXPECT_NEAR(shadow.XMax() - letters.XMax(), 4.f, 1.5f);
    EXPECT_NEAR(shadow.YMax() - letters.YMax(), 4.f, 1.5f);
}

TEST_F(TextTest, AMissingFontIsReportedAndLabelsDrawNothing) {
    // The font library is one shared instance, so these paths apply to every label until the empty
    // paths below put the default lookup back.
    detail::FontLibrary::Instance().UseFiles("/nonexistent/Regular.ttf", "/nonexistent/Bold.ttf");
    const int warnings = Log::WarningCount();
    UIText* label = Label("No font", {800.f, 200.f});
    Frames(2);
    detail::FontLibrary::Instance().UseFiles({}, {});
    EXPECT_GT(Log::WarningCount(), warnings);
    EXPECT_NE(Log::LastMessage().find("/nonexistent/Regular.ttf"), std::string::npos) << Log::LastMessage();
    // No frame has run since the fonts were put back, so this still reads the picture drawn
    // without a font.
    EXPECT_EQ(CountPixels(ScreenBox(*label), Lit), 0);
    // A changed text makes the label render again, this time with a font available.
    label->text = "Back again";
    Frame();
    EXPECT_GT(CountPixels(ScreenBox(*label), Bright), 50) << "the system font is found again";
}

// Compares row by row, and just w * 4 bytes of each, because the pitch may include padding that
// holds no pixels and may differ between the surfaces. Both must use four bytes a pixel.
bool SamePixels(const SDL_Surface& a, const SDL_Surface& b) {
    if (a.w != b.w || a.h != b.h) return false;
    for (int y = 0; y < a.h; ++y)
        if (std::memcmp(static_cast<const char*>(a.pixels) + y * a.pitch,
                        static_cast<const char*>(b.pixels) + y * b.pitch, static_cast<std::size_t>(a.w) * 4) != 0)
            return false;
    return true;
}

// Renders plain and outlined text from one layout, makes the library open many other sizes, then
// repeats both renders and expects identical pixels. An outline setting left on a shared face, or
// lost when a face is reopened, would show as a difference.
TEST_F(TextTest, OutlinedAndPlainRendersOfOneSizeLeaveEachOtherAlone) {
    const std::vector<RichRun> runs = RichText::Plain("Moo 42, коровы");
    for (bool bold : {false, true}) {
        SCOPED_TRACE(bold);
        const detail::TextLayout layout = detail::LayOut(runs, 40, bold, Color::White(), 0.f, 1.f);
        const detail::RasterisedText plain = detail::Rasterise(layout, 40, EHorizontalAlignment::Left, {});
        detail::TextEffects outline;
        outline.outlinePx = 3;
        const detail::RasterisedText outlined = detail::Rasterise(layout, 40, EHorizontalAlignment::Left, outline);
        // Every other size in between, more than the library keeps open.
        for (int px = 8; px < 8 + static_cast<int>(detail::FontLibrary::maxOpenFonts) + 8; ++px)
            ASSERT_NE(detail::FontLibrary::Instance().Get(bold, px), nullptr) << px;
        // The loop asked for maxOpenFonts + 8 sizes, so the library must have closed some to stay
        // within its limit.
        EXPECT_LE(detail::FontLibrary::Instance().OpenFontCount(), detail::FontLibrary::maxOpenFonts);
        const detail::TextLayout again = detail::LayOut(runs, 40, bold, Color::White(), 0.f, 1.f);
        EXPECT_EQ(again.width, layout.width) << "an outlined render does not change how the plain face measures";
        const detail::RasterisedText plainAgain = detail::Rasterise(again, 40, EHorizontalAlignment::Left, {});
        const detail::RasterisedText outlinedAgain = detail::Rasterise(again, 40, EHorizontalAlignment::Left, outline);
        // An assertion that stops the test, because the surfaces are dereferenced below.
        ASSERT_TRUE(plain.surface && outlined.surface && plainAgain.surface && outlinedAgain.surface);
        EXPECT_TRUE(SamePixels(*plain.surface, *plainAgain.surface));
        EXPECT_TRUE(SamePixels(*outlined.surface, *outlinedAgain.surface));
        // An outline of 3 pixels on the left and on the right makes 6.
        EXPECT_EQ(outlined.surface->w, plain.surface->w + 6) << "the outline adds its width on each side";
    }
}

TEST_F(TextTest, RichTextColoursAndIconsShow) {
    UIText* red = Label("<color=#ff0000>RED</color>", {600.f, 150.f}, {0.f, 400.f});
    UIText* coin = Label("<sprite=0> 250", {600.f, 150.f}, {0.f, 0.f});
    // The spaces around the equals sign are deliberate: the tag must be read the same as without
    // them.
    UIText* gem = Label("<sprite = 1>5", {600.f, 150.f}, {0.f, -400.f});
    UIText* unknownIcon = Label("<sprite=7>", {600.f, 150.f}, {0.f, -700.f});
    Frame();
    EXPECT_GT(CountPixels(ScreenBox(*red), [](Color c) { return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f; }), 50);
    // White pixels here would mean that the tag was ignored or that its own characters were drawn.
    EXPECT_EQ(CountPixels(ScreenBox(*red), Bright), 0);
    EXPECT_GT(CountPixels(ScreenBox(*coin), CoinYellow), 40);
    EXPECT_GT(CountPixels(ScreenBox(*coin), Bright), 20) << "the amount beside the icon";
    EXPECT_GT(CountPixels(ScreenBox(*gem), GemBlue), 20);
    // Lit also catches the tag being printed as plain text in place of the icon.
    EXPECT_EQ(CountPixels(ScreenBox(*unknownIcon), Lit), 0) << "an icon without art draws nothing";
}

}  // namespace
}  // namespace moo::test
