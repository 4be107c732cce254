// The game's own blitter against SDL's software renderer drawing the same pixels: the same picture
// (within two steps: SDL's blitters truncate where ours round) for copies and blends, tinted or
// faded or not, cut to the clip and the target; scaled draws within three steps of SDL's linear
// filtering.

#include "platform/render/SoftwareBlitter.h"
#include "platform/render/TexturePixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace moo::test {

namespace {

constexpr int sourceW = 7;  // four pixels at a time and three alone
constexpr int sourceH = 5;
constexpr int targetW = 16;
constexpr int targetH = 12;

// Puts alpha in the top byte and blue in the lowest, the ARGB8888 layout, so Argb(255, 1, 2, 3) is
// 0xFF010203. Nothing is masked: each argument must be 0 to 255 or it spills into its neighbours.
// The casts come before the shifts because 255 << 24 doesn't fit a signed int.
std::uint32_t Argb(int a, int r, int g, int b) {
    return static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(r) << 16 |
           static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b);
}

/// Every alpha the fast paths tell apart, in rows that are all transparent, all opaque and mixed.
std::vector<std::uint32_t> SourcePixels() {
    static constexpr int alphas[sourceW] = {0, 1, 64, 128, 200, 254, 255};
    std::vector<std::uint32_t> p(sourceW * sourceH);
    for (int y = 0; y < sourceH; ++y)
        for (int x = 0; x < sourceW; ++x) {
            // Rows 2 to 4 turn the list by their own number, so row 2 starts 64, 128, 200 and row
            // 3 starts 128, 200, 254. Each alpha thus falls in a different column from row to row.
            const int a = y == 0 ? 0 : y == 1 ? 255 : alphas[(x + y) % sourceW];
            // The colour isn't multiplied by alpha: row 0 is fully transparent yet has green 255,
            // so a blend that ignored alpha would show at once. Only blue needs the wrap; red ends
            // at 240 and green goes no lower than 135.
            p[y * sourceW + x] = Argb(a, 40 * x, 255 - 30 * y, (37 * x + 91 * y) % 256);
        }
    return p;
}

// Each call gives a new surface with the same pixels, which is what lets a test compare a drawn
// target with an untouched one. The caller frees it.
SDL_Surface* Target() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, targetW, targetH, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* p = static_cast<std::uint32_t*>(s->pixels);
    // Alpha climbs by 17 a column, from 0 at x = 0 to 255 at x = 15, so draws land on clear, half
    // clear and opaque ground. The pitch is in bytes, hence the division by 4 to step in pixels.
    for (int y = 0; y < targetH; ++y)
        for (int x = 0; x < targetW; ++x) p[y * (s->pitch / 4) + x] = Argb((x * 17) % 256, 200, 13 * y, 255 - 9 * x);
    return s;
}

// One unscaled draw: the source part keeps its size and its top left goes to at, which may lie
// outside the target. The clip is in target coordinates, and the name labels failures.
struct Case {
    const char* name;
    SDL_Color color;
    SoftwareBlitter::EMode mode;
    SDL_Rect source;
    SDL_Point at;
    SDL_Rect clip;
};

/// A draw by SDL's software renderer (scaled ones filtered linearly), into a fresh target.
SDL_Surface* BySdl(const std::vector<std::uint32_t>& pixels, SDL_Color color, SoftwareBlitter::EMode mode,
                   const SDL_Rect& source, const SDL_Rect& to, const SDL_Rect& clip) {
    SDL_Surface* target = Target();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, sourceW, sourceH);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), sourceW * 4);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(texture, mode == SoftwareBlitter::EMode::Copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_RenderSetClipRect(renderer, &clip);
    SDL_RenderCopy(renderer, texture, &source, &to);
    SDL_RenderFlush(renderer);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    return target;
}

/// The same draw by SDL's software renderer.
SDL_Surface* DrawnBySdl(const Case& c, const std::vector<std::uint32_t>& pixels) {
    // The destination takes the source's width and height, so nothing is scaled.
    return BySdl(pixels, c.color, c.mode, c.source, {c.at.x, c.at.y, c.source.w, c.source.h}, c.clip);
}

// Shifts 0, 8, 16 and 24 pick blue, green, red and alpha. The result is a signed int so that the
// difference of two channels can go below zero before std::abs; unsigned values would wrap.
int Channel(std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFFu); }

}  // namespace

TEST(SoftwareBlitterTest, DrawsWhatSdlsSoftwareRendererDraws) {
    const SDL_Color white{255, 255, 255, 255};
    const SDL_Rect whole{0, 0, targetW, targetH};
    const Case cases[] = {
        {"blend", white, SoftwareBlitter::EMode::Blend, {0, 0, sourceW, sourceH}, {3, 2}, whole},
        {"blend tinted and faded",
         {250, 128, 10, 160},
         SoftwareBlitter::EMode::Blend,
         {0, 0, sourceW, sourceH},
         {4, 5},
         whole},
        {"copy", white, SoftwareBlitter::EMode::Copy, {0, 0, sourceW, sourceH}, {1, 1}, whole},
        {"copy tinted", {90, 200, 255, 255}, SoftwareBlitter::EMode::Copy, {0, 0, sourceW, sourceH}, {8, 6}, whole},
        {"a part of the source", white, SoftwareBlitter::EMode::Blend, {2, 1, 5, 3}, {0, 0}, whole},
        {"past the target's corner", white, SoftwareBlitter::EMode::Blend, {0, 0, sourceW, sourceH}, {-3, 9}, whole},
        {"cut to the clip",
         {255, 255, 255, 200},
         SoftwareBlitter::EMode::Blend,
         {0, 0, sourceW, sourceH},
         {5, 3},
         {7, 4, 3, 2}},
    };
    const std::vector<std::uint32_t> pixels = SourcePixels();
    const PixelView view{pixels.data(), sourceW, sourceW, sourceH};
    for (const Case& c : cases) {
        SDL_Surface* ours = Target();
        SoftwareBlitter::Draw(view, c.source, *ours, c.at, c.clip, c.color, c.mode);
        SDL_Surface* sdl = DrawnBySdl(c, pixels);
        int differing = 0;
        for (int i = 0; i < targetW * targetH; ++i) {
            const std::uint32_t a = static_cast<const std::uint32_t*>(ours->pixels)[i];
            const std::uint32_t b = static_cast<const std::uint32_t*>(sdl->pixels)[i];
            for (int shift : {0, 8, 16, 24})
                if (std::abs(Channel(a, shift) - Channel(b, shift)) > 2 && ++differing <= 3)
                    ADD_FAILURE() << c.name << ", pixel " << i << ": ours " << std::hex << a << ", SDL's " << b;
        }
        EXPECT_EQ(differing, 0) << c.name;
        // Something was drawn at all: the picture is not the untouched target.
        SDL_Surface* untouched = Target();
        EXPECT_NE(std::memcmp(ours->pixels, untouched->pixels, static_cast<std::size_t>(ours->pitch) * targetH), 0)
            << c.name;
        SDL_FreeSurface(untouched);
        SDL_FreeSurface(ours);
        SDL_FreeSurface(sdl);
    }
}

TEST(SoftwareBlitterTest, NothingOutsideTheClipOrTheTargetIsTouched) {
    const std::vector<std::uint32_t> pixels(sourceW * sourceH, Argb(255, 1, 2, 3));
    const PixelView view{pixels.data(), sourceW, sourceW, sourceH};
    SDL_Surface* target = Target();
    SDL_Surface* before = Target();
    const SDL_Rect clip{2, 2, 4, 3};
    SoftwareBlitter::Draw(view, {-2, -1, sourceW + 4, sourceH + 4}, *target, {0, 0}, clip, {255, 255, 255, 255},
                          SoftwareBlitter::EMode::Blend);
    const auto* now = static_cast<const std::uint32_t*>(target->pixels);
    const auto* was = static_cast<const std::uint32_t*>(before->pixels);
    for (int y = 0; y < targetH; ++y)
        for (int x = 0; x < targetW; ++x) {
            // The source's first pixel lands at (2, 1): its columns 2 to 5 and rows 1 to 5 are art.
            const bool inClip = x >= 2 && x < 6 && y >= 2 && y < 5;
            const std::uint32_t p = now[y * targetW + x];
            if (inClip)
                EXPECT_EQ(p, Argb(255, 1, 2, 3)) << x << "," << y;
            else
                EXPECT_EQ(p, was[y * targetW + x]) << x << "," << y;
        }
    SDL_FreeSurface(target);
    SDL_FreeSurface(before);
}

namespace {

// As Case, but the destination has a size of its own, and the whole source is drawn each time.
struct ScaledCase {
    const char* name;
    SDL_Color color;
    SoftwareBlitter::EMode mode;
    SDL_Rect to;
    SDL_Rect clip;
};

/// A smooth picture, as art is between its edges: every channel a ramp, alpha included.
/// Two surfaces of one size hold the same pixels.
bool SamePixels(const SDL_Surface& a, const SDL_Surface& b) {
    return a.h == b.h && a.pitch == b.pitch &&
           std::memcmp(a.pixels, b.pixels, static_cast<std::size_t>(a.pitch) * static_cast<std::size_t>(a.h)) == 0;
}

/// A smooth picture, as art is between its edges: every channel a ramp, alpha included.
std::vector<std::uint32_t> RampPixels() {
    std::vector<std::uint32_t> p(sourceW * sourceH);
    // No channel wraps: alpha runs from 150 to 210, red from 0 to 180, green from 200 down to 128
    // and blue from 0 to 160. A hard edge would turn a tiny difference in sampling position into a
    // large one in colour.
    for (int y = 0; y < sourceH; ++y)
        for (int x = 0; x < sourceW; ++x) p[y * sourceW + x] = Argb(150 + 15 * y, 30 * x, 200 - 12 * x, 40 * y);
    return p;
}

}  // namespace

TEST(SoftwareBlitterTest, ScaledDrawsAreFilteredAsSdlsLinearScaling) {
    const SDL_Color white{255, 255, 255, 255};
    const SDL_Rect whole{0, 0, targetW, targetH};
    // The 7 by 5 source becomes exactly double at 14 by 10, shrinks to 5 by 4, and is stretched in
    // width alone at 16 by 5. The last case leaves 8 of its 12 columns and 6 of its 9 rows on the
    // target.
    const ScaledCase cases[] = {
        {"twice as large", white, SoftwareBlitter::EMode::Blend, {1, 1, 14, 10}, whole},
        {"smaller, tinted and faded", {250, 128, 10, 160}, SoftwareBlitter::EMode::Blend, {3, 2, 5, 4}, whole},
        {"copied, stretched one way", white, SoftwareBlitter::EMode::Copy, {0, 3, 16, 5}, whole},
        {"past the target's corner", white, SoftwareBlitter::EMode::Blend, {-4, 6, 12, 9}, whole},
    };
    const std::vector<std::uint32_t> pixels = RampPixels();
    const PixelView view{pixels.data(), sourceW, sourceW, sourceH};
    for (const ScaledCase& c : cases) {
        SDL_Surface* ours = Target();
        // DrawScaled tells by its result whether it took the draw; on false there would be no
        // picture to compare.
        ASSERT_TRUE(SoftwareBlitter::DrawScaled(view, {0, 0, sourceW, sourceH}, *ours, c.to, c.clip, c.color, c.mode));
        SDL_Surface* sdl = BySdl(pixels, c.color, c.mode, {0, 0, sourceW, sourceH}, c.to, c.clip);
        int worst = 0;
        for (int i = 0; i < targetW * targetH; ++i) {
            const std::uint32_t a = static_cast<const std::uint32_t*>(ours->pixels)[i];
            const std::uint32_t b = static_cast<const std::uint32_t*>(sdl->pixels)[i];
            // Keeps the largest difference of any channel, so a failure shows how far off the
            // picture is.
            for (int shift : {0, 8, 16, 24}) worst = std::max(worst, std::abs(Channel(a, shift) - Channel(b, shift)));
        }
        EXPECT_LE(worst, 3) << c.name;
        SDL_FreeSurface(ours);
        SDL_FreeSurface(sdl);
    }
}

// A turned quad: every pixel whose centre falls well inside takes the texel under that centre (the
// exact mapping, worked out here in doubles), modulated and drawn as Draw draws; only pixels on the
// quad's edges may differ, and nothing outside the quad or the clip is touched. (SDL's own triangle
// filler is no reference here: turned a quarter, it repeats some texels of a row and skips others.)
TEST(SoftwareBlitterTest, TurnedDrawsTakeTheTexelUnderEachPixelsCentre) {
    struct TurnedCase {
        const char* name;
        SDL_FPoint corners[4];
        SDL_Color color;
        SoftwareBlitter::EMode mode;
        SDL_Rect clip;
    };
    const SDL_Rect whole{0, 0, targetW, targetH};
    const SDL_Color white{255, 255, 255, 255};
    const TurnedCase cases[] = {
        {"a quarter turn",
         {{11.f, 1.f}, {11.f, 8.f}, {6.f, 8.f}, {6.f, 1.f}},
         white,
         SoftwareBlitter::EMode::Blend,
         whole},
        {"thirty degrees, tinted",
         {{3.f, 2.f}, {9.06f, 5.5f}, {6.56f, 9.83f}, {0.5f, 6.33f}},
         {250, 128, 10, 200},
         SoftwareBlitter::EMode::Blend,
         whole},
        {"mirrored, copied, past the target",
         {{16.f, 11.f}, {10.f, 4.f}, {6.2f, 7.2f}, {12.2f, 14.2f}},
         white,
         SoftwareBlitter::EMode::Copy,
         whole},
        {"clipped",
         {{3.f, 2.f}, {9.06f, 5.5f}, {6.56f, 9.83f}, {0.5f, 6.33f}},
         white,
         SoftwareBlitter::EMode::Blend,
         {2, 3, 5, 4}},
    };
    const std::vector<std::uint32_t> pixels = SourcePixels();
    const PixelView view{pixels.data(), sourceW, sourceW, sourceH};
    for (const TurnedCase& c : cases) {
        SDL_Surface* ours = Target();
        SoftwareBlitter::DrawTurned(view, {0, 0, sourceW, sourceH}, *ours, c.corners, c.clip, c.color, c.mode);
        SDL_Surface* untouched = Target();
        const double ax = c.corners[1].x - c.corners[0].x;
        const double ay = c.corners[1].y - c.corners[0].y;
        const double bx = c.corners[3].x - c.corners[0].x;
        const double by = c.corners[3].y - c.corners[0].y;
        const double area = ax * by - ay * bx;
        int inner = 0;
        int edgesApart = 0;
        for (int y = 0; y < targetH; ++y)
            for (int x = 0; x < targetW; ++x) {
                const std::uint32_t drawn = static_cast<const std::uint32_t*>(ours->pixels)[y * targetW + x];
                const std::uint32_t before = static_cast<const std::uint32_t*>(untouched->pixels)[y * targetW + x];
                const double px = x + 0.5 - c.corners[0].x;
                const double py = y + 0.5 - c.corners[0].y;
                const double across = (px * by - py * bx) / area;
                const double down = (py * ax - px * ay) / area;
                // How far inside, in texels of the source: negative outside.
                const double inside =
                    std::min({across * sourceW, (1.0 - across) * sourceW, down * sourceH, (1.0 - down) * sourceH});
                const SDL_Point p{x, y};
                if (!SDL_PointInRect(&p, &c.clip) || inside < -0.1) {
                    EXPECT_EQ(drawn, before) << c.name << ": touched at " << x << "," << y;
                    continue;
                }
                const std::uint32_t texel = pixels[static_cast<std::size_t>(
                    std::clamp(static_cast<int>(down * sourceH), 0, sourceH - 1) * sourceW +
                    std::clamp(static_cast<int>(across * sourceW), 0, sourceW - 1))];
                const std::uint32_t source = SoftwareBlitter::Modulate(texel, c.color);
                const std::uint32_t expected =
                    c.mode == SoftwareBlitter::EMode::Copy ? source : SoftwareBlitter::BlendOver(source, before);
                if (inside > 0.1) {
                    ++inner;
                    EXPECT_EQ(drawn, expected) << c.name << " at " << x << "," << y;
                } else if (drawn != expected) {
                    ++edgesApart;
                }
            }
        EXPECT_GT(inner, 10) << c.name;
        EXPECT_LE(edgesApart, 4) << c.name;
        SDL_FreeSurface(ours);
        SDL_FreeSurface(untouched);
    }
}

// Rows long enough for every width the blitter works at (eight, four and one pixel at a time), with
// runs of transparent, opaque, opaque white and mixed pixels at every offset: each pixel is exactly
// what the one-pixel reference makes of it, whichever path drew it.
TEST(SoftwareBlitterTest, WideRowsAreThePixelByPixelReference) {
    constexpr int width = 61;
    constexpr int height = 6;
    std::vector<std::uint32_t> pixels(width * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Runs of 3, 8 and 13 pixels, so that they start and end inside eights and fours.
            const int run = (x + 5 * y) / (3 + 5 * (y % 3)) % 4;
            const int a = run == 0 ? 0 : run == 1 ? 255 : (x * 37 + y * 11) % 256;
            pixels[y * width + x] = run == 3 ? 0xFFFFFFFFu : Argb(a, (x * 7) % 256, 255 - 20 * y, (x * 29) % 256);
        }
    const PixelView view{pixels.data(), width, width, height};
    const struct {
        const char* name;
        SDL_Color color;
        SoftwareBlitter::EMode mode;
    } cases[] = {
        {"blend", {255, 255, 255, 255}, SoftwareBlitter::EMode::Blend},
        {"blend tinted", {250, 128, 10, 255}, SoftwareBlitter::EMode::Blend},
        {"blend faded", {13, 8, 31, 153}, SoftwareBlitter::EMode::Blend},
        {"copy tinted", {90, 200, 255, 120}, SoftwareBlitter::EMode::Copy},
    };
    for (const auto& c : cases) {
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width + 3, height, 32, SDL_PIXELFORMAT_ARGB8888);
        auto* out = static_cast<std::uint32_t*>(target->pixels);
        const int pitch = target->pitch / 4;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < pitch; ++x) out[y * pitch + x] = Argb((x * 13) % 256, 200, 40 * y, 255 - 3 * x);
        const std::vector<std::uint32_t> before(out, out + pitch * height);
        // One pixel in, so that the target's rows are not aligned as the source's are.
        SoftwareBlitter::Draw(view, {0, 0, width, height}, *target, {1, 0}, {0, 0, width + 3, height}, c.color, c.mode);
        int apart = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::uint32_t source = SoftwareBlitter::Modulate(pixels[y * width + x], c.color);
                const std::uint32_t under = before[y * pitch + x + 1];
                const std::uint32_t expected =
                    c.mode == SoftwareBlitter::EMode::Copy ? source : SoftwareBlitter::BlendOver(source, under);
                if (out[y * pitch + x + 1] != expected && ++apart <= 3)
                    ADD_FAILURE() << c.name << " at " << x << "," << y << ": " << std::hex << out[y * pitch + x + 1]
                                  << ", the reference " << expected;
            }
        EXPECT_EQ(apart, 0) << c.name;
        EXPECT_EQ(out[0], before[0]) << c.name << ": the pixel left of the draw is untouched";
        SDL_FreeSurface(target);
    }
}

// Rows narrower than eight pixels, and the last few of longer ones, are blended as a part of eight:
// each drawn pixel is the reference's, and the pixels just past the row's end are left alone.
TEST(SoftwareBlitterTest, TheLastFewPixelsOfARowAreBlendedAndNothingPastThem) {
    constexpr int height = 3;
    constexpr int targetWidth = 32;
    for (const SDL_Color color : {SDL_Color{255, 255, 255, 255}, SDL_Color{120, 255, 30, 200}})
        for (int width = 1; width <= 17; ++width) {
            std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
            for (int i = 0; i < width * height; ++i)
                pixels[i] = Argb(i % 3 == 0 ? 255 : 60 + 11 * i, 9 * i, 200, 255 - i);
            SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, targetWidth, height, 32, SDL_PIXELFORMAT_ARGB8888);
            auto* out = static_cast<std::uint32_t*>(target->pixels);
            const int pitch = target->pitch / 4;
            for (int i = 0; i < pitch * height; ++i) out[i] = Argb(150, (i * 13) % 256, 70, 40);
            const std::vector<std::uint32_t> before(out, out + pitch * height);
            SoftwareBlitter::Draw({pixels.data(), width, width, height}, {0, 0, width, height}, *target, {3, 0},
                                  {0, 0, targetWidth, height}, color, SoftwareBlitter::EMode::Blend);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < pitch; ++x) {
                    const bool drawn = x >= 3 && x < 3 + width;
                    const std::uint32_t expected =
                        drawn ? SoftwareBlitter::BlendOver(SoftwareBlitter::Modulate(pixels[y * width + x - 3], color),
                                                           before[y * pitch + x])
                              : before[y * pitch + x];
                    EXPECT_EQ(out[y * pitch + x], expected) << "width " << width << " at " << x << "," << y;
                }
            SDL_FreeSurface(target);
        }
}

// SDL scales a clipped quad's visible part on its own, which shifts it; ours is the same picture cut.
TEST(SoftwareBlitterTest, AClippedScaledDrawIsTheWholeDrawCut) {
    const std::vector<std::uint32_t> pixels = RampPixels();
    const PixelView view{pixels.data(), sourceW, sourceW, sourceH};
    const SDL_Color white{255, 255, 255, 255};
    const SDL_Rect to{2, 1, 12, 9};
    const SDL_Rect clip{5, 3, 4, 4};
    SDL_Surface* whole = Target();
    SDL_Surface* cut = Target();
    SDL_Surface* before = Target();
    SoftwareBlitter::DrawScaled(view, {0, 0, sourceW, sourceH}, *whole, to, {0, 0, targetW, targetH}, white,
                                SoftwareBlitter::EMode::Blend);
    // Sampling must be worked out from the full destination, not from its visible part: target
    // column 5 is column 3 of the 12 wide draw with the clip or without it.
    SoftwareBlitter::DrawScaled(view, {0, 0, sourceW, sourceH}, *cut, to, clip, white, SoftwareBlitter::EMode::Blend);
    for (int y = 0; y < targetH; ++y)
        for (int x = 0; x < targetW; ++x) {
            const bool inClip = x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
            // Inside the clip the pixels must equal the uncut draw exactly, outside it the target
            // as it was.
            const SDL_Surface* expected = inClip ? whole : before;
            EXPECT_EQ(static_cast<const std::uint32_t*>(cut->pixels)[y * targetW + x],
                      static_cast<const std::uint32_t*>(expected->pixels)[y * targetW + x])
                << x << "," << y;
        }
    SDL_FreeSurface(whole);
    SDL_FreeSurface(cut);
    SDL_FreeSurface(before);
}

TEST(SoftwareBlitterTest, ARowsSpanIsWhereItHasColour) {
    constexpr int width = 11;
    const struct {
        const char* name;
        int alphas[width];
        RowSpan span;
    } cases[] = {
        {"transparent", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {11, 11}},
        {"opaque", {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255}, {0, 11}},
        {"transparent at both ends", {0, 0, 0, 0, 0, 40, 0, 255, 90, 0, 0}, {5, 9}},
        {"one pixel", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, {10, 11}},
        {"from the first to the last", {254, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}, {0, 11}},
    };
    for (const auto& c : cases) {
        std::vector<std::uint32_t> row(width);
        for (int x = 0; x < width; ++x) row[x] = Argb(c.alphas[x], 10, 20, 30);
        const std::vector<RowSpan> spans = TexturePixels::SpansOf({row.data(), width, width, 1});
        ASSERT_EQ(spans.size(), 1u) << c.name;
        EXPECT_EQ(spans[0].begin, c.span.begin) << c.name;
        EXPECT_EQ(spans[0].end, c.span.end) << c.name;
    }
}

// Blends guided by the rows' spans (leaving out the transparent pixels at either end) are the same
// pixels as blends of every pixel, whole or cut to a clip that starts inside the span or outside it.
TEST(SoftwareBlitterTest, BlendsByTheRowsSpansAreBlendsOfEveryPixel) {
    constexpr int width = 90;
    constexpr int height = 5;
    std::vector<std::uint32_t> pixels(width * height, 0u);
    for (int y = 0; y < height; ++y)
        for (int x = 3 + 2 * y; x < width - 5 - y; ++x) {
            // Soft edges around an opaque middle of 40 or more, one row with a hole in it.
            const int fromEdge = std::min(x - 3 - 2 * y, width - 6 - y - x);
            const int a = fromEdge < 6 ? 40 * fromEdge + 10 : (y == 2 && x == 45) ? 128 : 255;
            pixels[y * width + x] = Argb(a, (x * 5) % 256, 60 * y, 255 - 2 * x);
        }
    const std::vector<RowSpan> spans = TexturePixels::SpansOf({pixels.data(), width, width, height});
    const PixelView plain{pixels.data(), width, width, height};
    const PixelView spanned{pixels.data(), width, width, height, spans.data()};
    const struct {
        const char* name;
        SDL_Color color;
        SDL_Rect clip;
    } cases[] = {
        {"whole", {255, 255, 255, 255}, {0, 0, width + 4, height}},
        {"tinted", {200, 100, 255, 255}, {0, 0, width + 4, height}},
        {"faded", {255, 255, 255, 100}, {0, 0, width + 4, height}},
        {"cut inside the span", {255, 255, 255, 255}, {30, 1, 33, 3}},
        {"cut inside a soft edge", {255, 255, 255, 255}, {8, 0, 70, height}},
        {"cut inside the transparent end", {255, 255, 255, 255}, {1, 0, 60, height}},
    };
    auto target = [] {
        SDL_Surface* t = SDL_CreateRGBSurfaceWithFormat(0, width + 4, height, 32, SDL_PIXELFORMAT_ARGB8888);
        auto* p = static_cast<std::uint32_t*>(t->pixels);
        for (int i = 0; i < t->pitch / 4 * height; ++i) p[i] = Argb((i * 7) % 256, 90, (i * 3) % 256, 200);
        return t;
    };
    for (const auto& c : cases) {
        SDL_Surface* everyPixel = target();
        SDL_Surface* bySpans = target();
        SoftwareBlitter::Draw(plain, {0, 0, width, height}, *everyPixel, {2, 0}, c.clip, c.color,
                              SoftwareBlitter::EMode::Blend);
        SoftwareBlitter::Draw(spanned, {0, 0, width, height}, *bySpans, {2, 0}, c.clip, c.color,
                              SoftwareBlitter::EMode::Blend);
        EXPECT_TRUE(SamePixels(*everyPixel, *bySpans)) << c.name;
        SDL_FreeSurface(everyPixel);
        SDL_FreeSurface(bySpans);
    }
}

// Rows are filtered several pixels at a time; a draw cut to one column at a time is filtered a
// pixel at a time, and every column of it is the same, scaled up, down and by odd steps.
TEST(SoftwareBlitterTest, ScaledRowsAreTheSameFilteredAPixelAtATime) {
    const std::vector<std::uint32_t> pixels = RampPixels();
    const PixelView view{pixels.data(), sourceW, sourceW, sourceH};
    const SDL_Color faded{255, 200, 255, 180};
    for (const SDL_Rect to : {SDL_Rect{0, 1, 16, 9}, SDL_Rect{1, 0, 13, 4}, SDL_Rect{3, 2, 5, 7}}) {
        SDL_Surface* whole = Target();
        SDL_Surface* columns = Target();
        SoftwareBlitter::DrawScaled(view, {0, 0, sourceW, sourceH}, *whole, to, {0, 0, targetW, targetH}, faded,
                                    SoftwareBlitter::EMode::Blend);
        for (int x = 0; x < targetW; ++x)
            SoftwareBlitter::DrawScaled(view, {0, 0, sourceW, sourceH}, *columns, to, {x, 0, 1, targetH}, faded,
                                        SoftwareBlitter::EMode::Blend);
        EXPECT_TRUE(SamePixels(*whole, *columns)) << to.w << "x" << to.h;
        SDL_FreeSurface(whole);
        SDL_FreeSurface(columns);
    }
}

TEST(SoftwareBlitterTest, AScaledDrawAtTheSourcesSizeIsTheUnscaledDraw) {
    const std::vector<std::uint32_t> pixels = SourcePixels();
    const PixelView view{pixels.data(), sourceW, sourceW, sourceH};
    const SDL_Color faded{200, 255, 90, 180};
    SDL_Surface* scaled = Target();
    SDL_Surface* copied = Target();
    ASSERT_TRUE(SoftwareBlitter::DrawScaled(view, {1, 1, 5, 4}, *scaled, {6, 3, 5, 4}, {0, 0, targetW, targetH}, faded,
                                            SoftwareBlitter::EMode::Blend));
    SoftwareBlitter::Draw(view, {1, 1, 5, 4}, *copied, {6, 3}, {0, 0, targetW, targetH}, faded,
                          SoftwareBlitter::EMode::Blend);
    EXPECT_EQ(std::memcmp(scaled->pixels, copied->pixels, static_cast<std::size_t>(scaled->pitch) * targetH), 0);
    // A source reaching past the picture is left to SDL.
    EXPECT_FALSE(SoftwareBlitter::DrawScaled(view, {4, 0, sourceW, sourceH}, *scaled, {0, 0, 8, 8},
                                             {0, 0, targetW, targetH}, faded, SoftwareBlitter::EMode::Blend));
    SDL_FreeSurface(scaled);
    SDL_FreeSurface(copied);
}

TEST(SoftwareBlitterTest, TexturesOfASoftwareRendererAreReadableUntilTheyOrTheirRendererGo) {
    SDL_Surface* target = Target();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    // Index 4 in rows of 3 pixels is column 1 of row 1, the pixel read back through the view
    // below.
    static_cast<std::uint32_t*>(art->pixels)[4] = Argb(128, 9, 8, 7);
    // The count is shared by the whole program, so the test compares with its starting value and
    // not with zero.
    const std::size_t before = TexturePixels::ReadableCount();
    SDL_Texture* texture = TexturePixels::Create(renderer, *art);
    ASSERT_NE(texture, nullptr);
    const PixelView* view = TexturePixels::Find(texture);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->width, 3);
    EXPECT_EQ(view->height, 2);
    // The view's pitch counts pixels, not bytes: one pitch plus 1 is row 1, column 1.
    EXPECT_EQ(view->pixels[view->pitch + 1], Argb(128, 9, 8, 7));
    // Still a texture SDL draws: blended like any other.
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    // The mode starts as NONE, so a query that failed couldn't pass for a blended texture.
    SDL_GetTextureBlendMode(texture, &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
    TexturePixels::Destroy(texture);
    EXPECT_EQ(TexturePixels::Find(texture), nullptr);
    EXPECT_EQ(TexturePixels::ReadableCount(), before);
    // One still held when its renderer goes is forgotten with it.
    SDL_Texture* held = TexturePixels::Create(renderer, *art);
    ASSERT_NE(TexturePixels::Find(held), nullptr);
    // Called while the renderer still exists. The held texture itself is freed with
    // SDL_DestroyRenderer below, and the target surface only after that, since the renderer draws
    // into it.
    TexturePixels::ForgetRenderer(renderer);
    EXPECT_EQ(TexturePixels::Find(held), nullptr);
    SDL_FreeSurface(art);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}  // namespace moo::test
