#include "platform/render/SoftwareBlitter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// Eight pixels at a time where the processor running the game has AVX2 (asked for at start-up).
#if defined(__SSE2__) && defined(__GNUC__) && defined(__x86_64__)
#define MOO_BLEND_WIDE 1
#include <immintrin.h>
#endif

namespace moo {

namespace {

/// x / 255, rounded, for x up to 255 * 255.
constexpr std::uint32_t Div255(std::uint32_t x) {
    // Adding 128 rounds to nearest, and the second shift corrects for dividing by 256 instead of
    // 255: 127 becomes 255 and gives 0, while 128 becomes 256, then 257, and gives 1.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

bool IsWhite(SDL_Color c) { return c.r == 0xFF && c.g == 0xFF && c.b == 0xFF && c.a == 0xFF; }

#if defined(__SSE2__)

// Two pixels per register in 16-bit lanes: blue, green, red, alpha, then the second pixel's.
// (x + 128) * 257 / 65536 is the same as the scalar rounding for every x up to 255 * 255, in one
// multiply for its two shifts and an add.
__m128i Div255(__m128i x) { return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257)); }

// The arguments run from the highest lane down, so blue ends up lowest, where unpacking an ARGB
// pixel puts it.
__m128i Modulation(SDL_Color c) { return _mm_set_epi16(c.a, c.r, c.g, c.b, c.a, c.r, c.g, c.b); }

__m128i BlendPair(__m128i source, __m128i target) {
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, 0xFF), 0xFF);
    // The alpha channel blends as if the source's were opaque: a + d * (1 - a). A lane is at most
    // 255, so setting its low bits makes it 255.
    const __m128i colour = _mm_or_si128(source, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    return Div255(_mm_add_epi16(_mm_mullo_epi16(colour, alpha), _mm_mullo_epi16(target, keep)));
}

/// Where every source pixel is opaque white, modulated by `color`: the colour itself, blended
/// with its alpha and its products taken once.
struct Solid {
    __m128i colourTimesAlpha;
    __m128i keep;
};

Solid SolidOf(SDL_Color c) {
    const __m128i colour = _mm_set_epi16(255, c.r, c.g, c.b, 255, c.r, c.g, c.b);
    const __m128i alpha = _mm_set1_epi16(c.a);
    return {_mm_mullo_epi16(colour, alpha), _mm_sub_epi16(_mm_set1_epi16(255), alpha)};
}

/// BlendPair of the solid colour over two target pixels.
__m128i BlendSolidPair(const Solid& solid, __m128i target) {
    return Div255(_mm_add_epi16(solid.colourTimesAlpha, _mm_mullo_epi16(target, solid.keep)));
}

#if defined(MOO_BLEND_WIDE)

// The same four pixels at a time as below, eight at a time where the processor has AVX2: each
// 128-bit half of a register does what one SSE2 register does, so the results are the same.
__attribute__((target("avx2"))) __m256i Div255Wide(__m256i x) {
    return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

__attribute__((target("avx2"))) __m256i BlendPairWide(__m256i source, __m256i target) {
    // Each pixel's alpha into its four lanes in one shuffle of bytes (the high bytes zero).
    const __m256i alphaBytes = _mm256_set_epi8(-1, 14, -1, 14, -1, 14, -1, 14, -1, 6, -1, 6, -1, 6, -1, 6, -1, 14, -1,
                                               14, -1, 14, -1, 14, -1, 6, -1, 6, -1, 6, -1, 6);
    const __m256i alpha = _mm256_shuffle_epi8(source, alphaBytes);
    const __m256i colour =
        _mm256_or_si256(source, _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0));
    const __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
    return Div255Wide(_mm256_add_epi16(_mm256_mullo_epi16(colour, alpha), _mm256_mullo_epi16(target, keep)));
}

/// What blending by one colour needs, worked out once for a whole rectangle.
struct WideBlend {
    bool modulated;
    __m256i modulation;
    __m256i solidProduct;
    __m256i solidKeep;
};

__attribute__((target("avx2"), always_inline)) inline WideBlend WideBlendOf(SDL_Color color) {
    const Solid solid = SolidOf(color);
    return {!IsWhite(color), _mm256_broadcastsi128_si256(Modulation(color)),
            _mm256_broadcastsi128_si256(solid.colourTimesAlpha), _mm256_broadcastsi128_si256(solid.keep)};
}

/// Eight pixels blended over eight; with `Part`, only those of the lanes set in `part` (the
/// others are neither read nor written).
template <bool Part>
__attribute__((target("avx2"), always_inline)) inline void BlendEightWide(const std::uint32_t* from, std::uint32_t* to,
                                                                          const WideBlend& blend, __m256i part) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaBytes = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i source = Part ? _mm256_maskload_epi32(reinterpret_cast<const int*>(from), part)
                                : _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
    const __m256i alphas = _mm256_and_si256(source, alphaBytes);
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alphas, zero)) == -1) return;
    __m256i out;
    if (!Part && !blend.modulated && _mm256_movemask_epi8(_mm256_cmpeq_epi32(alphas, alphaBytes)) == -1) {
        out = source;
    } else {
        const __m256i target = Part ? _mm256_maskload_epi32(reinterpret_cast<const int*>(to), part)
                                    : _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to));
        __m256i low;
        __m256i high;
        if (!blend.modulated) {
            low = BlendPairWide(_mm256_unpacklo_epi8(source, zero), _mm256_unpacklo_epi8(target, zero));
            high = BlendPairWide(_mm256_unpackhi_epi8(source, zero), _mm256_unpackhi_epi8(target, zero));
        } else if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(source, _mm256_set1_epi32(-1))) == -1) {
            low = Div255Wide(_mm256_add_epi16(blend.solidProduct,
                                              _mm256_mullo_epi16(_mm256_unpacklo_epi8(target, zero), blend.solidKeep)));
            high = Div255Wide(_mm256_add_epi16(
                blend.solidProduct, _mm256_mullo_epi16(_mm256_unpackhi_epi8(target, zero), blend.solidKeep)));
        } else {
            low = Div255Wide(_mm256_mullo_epi16(_mm256_unpacklo_epi8(source, zero), blend.modulation));
            high = Div255Wide(_mm256_mullo_epi16(_mm256_unpackhi_epi8(source, zero), blend.modulation));
            low = BlendPairWide(low, _mm256_unpacklo_epi8(target, zero));
            high = BlendPairWide(high, _mm256_unpackhi_epi8(target, zero));
        }
        out = _mm256_packus_epi16(low, high);
    }
    if (Part)
        _mm256_maskstore_epi32(reinterpret_cast<int*>(to), part, out);
    else
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), out);
}

const bool wideBlends = [] {
    __builtin_cpu_init();  // asked before main: the features may not be read yet
    return __builtin_cpu_supports("avx2") != 0;
}();

#endif

/// Pixels [i, count) of a row, four at a time, then one at a time.
void BlendRowNarrow(const std::uint32_t* from, std::uint32_t* to, int i, int count, SDL_Color color) {
    const bool modulated = !IsWhite(color);
    const __m128i modulation = Modulation(color);
    const Solid solid = SolidOf(color);
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i allOnes = _mm_set1_epi32(-1);
    for (; i + 4 <= count; i += 4) {
        const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i alphas = _mm_and_si128(source, alphaBytes);
        // Whole runs of transparent pixels (most of a sprite's box) and of opaque ones go at once.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, zero)) == 0xFFFF) continue;
        if (!modulated && _mm_movemask_epi8(_mm_cmpeq_epi32(alphas, alphaBytes)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), source);
            continue;
        }
        const __m128i target = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + i));
        __m128i out;
        if (modulated && _mm_movemask_epi8(_mm_cmpeq_epi32(source, allOnes)) == 0xFFFF) {
            // White art tinted (a plain box, a dimmed screen): the colour itself.
            out = _mm_packus_epi16(BlendSolidPair(solid, _mm_unpacklo_epi8(target, zero)),
                                   BlendSolidPair(solid, _mm_unpackhi_epi8(target, zero)));
        } else {
            __m128i low = _mm_unpacklo_epi8(source, zero);
            __m128i high = _mm_unpackhi_epi8(source, zero);
            if (modulated) {
                low = Div255(_mm_mullo_epi16(low, modulation));
                high = Div255(_mm_mullo_epi16(high, modulation));
            }
            out = _mm_packus_epi16(BlendPair(low, _mm_unpacklo_epi8(target, zero)),
                                   BlendPair(high, _mm_unpackhi_epi8(target, zero)));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), out);
    }
    for (; i < count; ++i)
        to[i] = SoftwareBlitter::BlendOver(modulated ? SoftwareBlitter::Modulate(from[i], color) : from[i], to[i]);
}

/// `count` is a multiple of four.
void ModulateRow(const std::uint32_t* from, std::uint32_t* to, int count, __m128i modulation) {
    const __m128i zero = _mm_setzero_si128();
    for (int i = 0; i < count; i += 4) {
        const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i low = Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(source, zero), modulation));
        const __m128i high = Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(source, zero), modulation));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_packus_epi16(low, high));
    }
}

#else

void BlendRowNarrow(const std::uint32_t* from, std::uint32_t* to, int i, int count, SDL_Color color) {
    const bool modulated = !IsWhite(color);
    for (; i < count; ++i)
        to[i] = SoftwareBlitter::BlendOver(modulated ? SoftwareBlitter::Modulate(from[i], color) : from[i], to[i]);
}

#endif

/// Rows to blend: where the first starts in the source and in the target, and the pixels from one
/// row to the next. With `spans` (the source's, from the first row), only the part of each row
/// with colour is blended, the source's columns starting at `column`.
struct BlendRows {
    const std::uint32_t* from;
    int fromPitch;
    std::uint32_t* to;
    int toPitch;
    int count;
    int height;
    const RowSpan* spans;
    int column;
};

/// The pixels [begin, end) of a row to blend; false when none. Where its span leaves out
/// transparent pixels, what is blended grows back over them to a whole number of eight pixels where
/// it can, so that none is left over to blend one at a time.
inline bool BlendedPart(const BlendRows& rows, int row, int& begin, int& end) {
    if (rows.spans == nullptr) {
        begin = 0;
        end = rows.count;
        return end > 0;
    }
    const RowSpan& span = rows.spans[row];
    begin = std::max(0, span.begin - rows.column);
    end = std::min(rows.count, span.end - rows.column);
    if (begin >= end) return false;
    const int missing = (begin - end) & 7;
    const int after = std::min(missing, rows.count - end);
    end += after;
    begin -= std::min(missing - after, begin);
    return true;
}

#if defined(MOO_BLEND_WIDE)

/// BlendRect eight pixels at a time, the colour's products taken once for all the rows.
__attribute__((target("avx2"))) void BlendRectWide(const BlendRows& rows, SDL_Color color) {
    const WideBlend blend = WideBlendOf(color);
    const __m256i allLanes = _mm256_set1_epi32(-1);
    for (int row = 0; row < rows.height; ++row) {
        int begin = 0;
        int end = 0;
        if (!BlendedPart(rows, row, begin, end)) continue;
        const std::uint32_t* from = rows.from + static_cast<std::ptrdiff_t>(row) * rows.fromPitch;
        std::uint32_t* to = rows.to + static_cast<std::ptrdiff_t>(row) * rows.toPitch;
        int i = begin;
        for (; i + 8 <= end; i += 8) BlendEightWide<false>(from + i, to + i, blend, allLanes);
        // The last few (a row narrower than eight, or against the source's edge) as a part of eight.
        if (i < end)
            BlendEightWide<true>(
                from + i, to + i, blend,
                _mm256_cmpgt_epi32(_mm256_set1_epi32(end - i), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)));
    }
}

#endif

/// Every row blended over the target, modulated by `color` first unless it is white.
void BlendRect(const BlendRows& rows, SDL_Color color) {
#if defined(MOO_BLEND_WIDE)
    if (wideBlends) {
        BlendRectWide(rows, color);
        return;
    }
#endif
    for (int row = 0; row < rows.height; ++row) {
        int begin = 0;
        int end = 0;
        if (BlendedPart(rows, row, begin, end))
            BlendRowNarrow(rows.from + static_cast<std::ptrdiff_t>(row) * rows.fromPitch,
                           rows.to + static_cast<std::ptrdiff_t>(row) * rows.toPitch, begin, end, color);
    }
}

/// One row of `count` pixels, modulated by `color` first unless it is white.
void DrawRow(const std::uint32_t* from, std::uint32_t* to, int count, SDL_Color color, SoftwareBlitter::EMode mode) {
    const bool modulated = !IsWhite(color);
    if (mode == SoftwareBlitter::EMode::Copy && !modulated) {
        std::memcpy(to, from, static_cast<std::size_t>(count) * 4u);
        return;
    }
    if (mode == SoftwareBlitter::EMode::Blend) {
        BlendRect({from, 0, to, 0, count, 1, nullptr, 0}, color);
        return;
    }
#if defined(__SSE2__)
    const int whole = count & ~3;
    ModulateRow(from, to, whole, Modulation(color));
    for (int i = whole; i < count; ++i) to[i] = SoftwareBlitter::Modulate(from[i], color);
#else
    for (int i = 0; i < count; ++i) to[i] = SoftwareBlitter::Modulate(from[i], color);
#endif
}

}  // namespace

std::uint32_t SoftwareBlitter::Modulate(std::uint32_t pixel, SDL_Color color) {
    // Each channel is scaled in place: a red of 200 with a colour red of 128 is 25600 / 255,
    // rounded to 100.
    auto channel = [pixel](int shift, Uint8 by) { return Div255(((pixel >> shift) & 0xFFu) * by) << shift; };
    return channel(24, color.a) | channel(16, color.r) | channel(8, color.g) | channel(0, color.b);
}

std::uint32_t SoftwareBlitter::BlendOver(std::uint32_t source, std::uint32_t target) {
    const std::uint32_t alpha = source >> 24;
    if (alpha == 0) return target;
    if (alpha == 0xFF) return source;
    const std::uint32_t keep = 0xFF - alpha;
    auto channel = [&](int shift) {
        // Counting the source's alpha as 255 makes coverage add up. Alpha 128 over a target alpha
        // of 128 gives (255 * 128 + 128 * 127) / 255, or 192, and an opaque target stays at 255.
        const std::uint32_t s = shift == 24 ? 0xFFu : (source >> shift) & 0xFFu;
        return Div255(s * alpha + ((target >> shift) & 0xFFu) * keep) << shift;
    };
    return channel(24) | channel(16) | channel(8) | channel(0);
}

void SoftwareBlitter::Draw(const PixelView& from, SDL_Rect source, SDL_Surface& target, SDL_Point at, SDL_Rect clip,
                           SDL_Color color, EMode mode) {
    if (from.pixels == nullptr || target.format->format != SDL_PIXELFORMAT_ARGB8888) return;
    // The source cut to its image, the place moving with it.
    const int left = std::max(0, source.x);
    const int top = std::max(0, source.y);
    at.x += left - source.x;
    at.y += top - source.y;
    source.w = std::min(source.x + source.w, from.width) - left;
    source.h = std::min(source.y + source.h, from.height) - top;
    source.x = left;
    source.y = top;
    // Then the place cut to the clip and the target.
    const SDL_Rect bounds{0, 0, target.w, target.h};
    SDL_Rect visible;
    if (!SDL_IntersectRect(&clip, &bounds, &visible)) return;
    const SDL_Rect placed{at.x, at.y, source.w, source.h};
    SDL_Rect drawn;
    if (source.w <= 0 || source.h <= 0 || !SDL_IntersectRect(&placed, &visible, &drawn)) return;
    const int sx = source.x + drawn.x - at.x;
    const int sy = source.y + drawn.y - at.y;
    if (SDL_MUSTLOCK(&target) && SDL_LockSurface(&target) != 0) return;
    const std::uint32_t* in = from.pixels + static_cast<std::ptrdiff_t>(sy) * from.pitch + sx;
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target.pixels) +
                                                 static_cast<std::ptrdiff_t>(drawn.y) * target.pitch) +
                drawn.x;
    const int outPitch = target.pitch / 4;
    if (mode == EMode::Blend)
        BlendRect(
            {in, from.pitch, out, outPitch, drawn.w, drawn.h, from.spans != nullptr ? from.spans + sy : nullptr, sx},
            color);
    else
        for (int row = 0; row < drawn.h; ++row)
            DrawRow(in + static_cast<std::ptrdiff_t>(row) * from.pitch,
                    out + static_cast<std::ptrdiff_t>(row) * outPitch, drawn.w, color, mode);
    if (SDL_MUSTLOCK(&target)) SDL_UnlockSurface(&target);
}

namespace {

/// a + (b - a) * f / 256 in every channel, two channels at a time.
std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
    // Two channels share one word, 16 bits apart. The weights add up to 256, so a sum is at most
    // 255 * 256 and cannot carry into its neighbour. With f = 64, 100 and 200 give (100 * 192 +
    // 200 * 64) / 256 = 125.
    const std::uint32_t keep = 256u - f;
    const std::uint32_t redBlue = (((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * f) >> 8) & 0xFF00FFu;
    const std::uint32_t alphaGreen = ((((a >> 8) & 0xFF00FFu) * keep + ((b >> 8) & 0xFF00FFu) * f) >> 8) & 0xFF00FFu;
    return redBlue | (alphaGreen << 8);
}

/// Where a target pixel's centre falls in a source `sourceSize` long drawn over `targetSize`:
/// the first texel, the one after it (the last repeats), and 256ths of the way between them.
struct Tap {
    int first;
    int second;
    std::uint32_t weight;
};

/// Lerp of two rows into a third.
void LerpRow(const std::uint32_t* a, const std::uint32_t* b, std::uint32_t* to, int count, std::uint32_t f) {
    int i = 0;
#if defined(__SSE2__)
    // Weights summing to 256 keep every 16-bit sum at most 255 * 256.
    const __m128i zero = _mm_setzero_si128();
    const __m128i toward = _mm_set1_epi16(static_cast<short>(f));
    const __m128i keep = _mm_set1_epi16(static_cast<short>(256u - f));
    for (; i + 4 <= count; i += 4) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        const __m128i low = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(x, zero), keep),
                                                         _mm_mullo_epi16(_mm_unpacklo_epi8(y, zero), toward)),
                                           8);
        const __m128i high = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(x, zero), keep),
                                                          _mm_mullo_epi16(_mm_unpackhi_epi8(y, zero), toward)),
                                            8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < count; ++i) to[i] = Lerp(a[i], b[i], f);
}

/// Each of `count` pixels between the two texels of `sampled` its column falls between.
void LerpAcross(const std::uint32_t* sampled, const Tap* columns, std::uint32_t* to, int count) {
    int x = 0;
#if defined(__SSE2__)
    // Four at a time as Lerp does each: the same sums, in 16-bit lanes.
    const __m128i zero = _mm_setzero_si128();
    const __m128i whole = _mm_set1_epi16(256);
    auto weights = [](const Tap& a, const Tap& b) {
        const auto f = static_cast<short>(a.weight);
        const auto g = static_cast<short>(b.weight);
        return _mm_set_epi16(g, g, g, g, f, f, f, f);
    };
    auto lerp = [&](__m128i a, __m128i b, __m128i toward) {
        return _mm_srli_epi16(
            _mm_add_epi16(_mm_mullo_epi16(a, _mm_sub_epi16(whole, toward)), _mm_mullo_epi16(b, toward)), 8);
    };
    for (; x + 4 <= count; x += 4) {
        const Tap* c = columns + x;
        const __m128i left =
            _mm_set_epi32(static_cast<int>(sampled[c[3].first]), static_cast<int>(sampled[c[2].first]),
                          static_cast<int>(sampled[c[1].first]), static_cast<int>(sampled[c[0].first]));
        const __m128i right =
            _mm_set_epi32(static_cast<int>(sampled[c[3].second]), static_cast<int>(sampled[c[2].second]),
                          static_cast<int>(sampled[c[1].second]), static_cast<int>(sampled[c[0].second]));
        const __m128i low = lerp(_mm_unpacklo_epi8(left, zero), _mm_unpacklo_epi8(right, zero), weights(c[0], c[1]));
        const __m128i high = lerp(_mm_unpackhi_epi8(left, zero), _mm_unpackhi_epi8(right, zero), weights(c[2], c[3]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), _mm_packus_epi16(low, high));
    }
#endif
    for (; x < count; ++x) {
        const Tap& c = columns[x];
        to[x] = c.weight == 0 ? sampled[c.first] : Lerp(sampled[c.first], sampled[c.second], c.weight);
    }
}

Tap TapAt(int targetIndex, int sourceSize, int targetSize) {
    // Positions are in 65536ths of a texel; half a step finds the target pixel's centre, and
    // 0x8000 moves from texel edges to texel centres. For 2 texels over 4 pixels the positions are
    // -0.25, 0.25, 0.75 and 1.25, clamped to 0 and 1 at the ends, with weights 0, 64, 192 and 0.
    const std::int64_t step = (static_cast<std::int64_t>(sourceSize) << 16) / targetSize;
    const std::int64_t last = static_cast<std::int64_t>(sourceSize - 1) << 16;
    const std::int64_t at = std::clamp(targetIndex * step + step / 2 - 0x8000, std::int64_t{0}, last);
    const int first = static_cast<int>(at >> 16);
    return {first, std::min(first + 1, sourceSize - 1), static_cast<std::uint32_t>((at >> 8) & 0xFF)};
}

}  // namespace

bool SoftwareBlitter::DrawScaled(const PixelView& from, SDL_Rect source, SDL_Surface& target, SDL_Rect to,
                                 SDL_Rect clip, SDL_Color color, EMode mode) {
    if (from.pixels == nullptr || target.format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    if (source.x < 0 || source.y < 0 || source.w <= 0 || source.h <= 0 || source.x + source.w > from.width ||
        source.y + source.h > from.height)
        return false;
    const SDL_Rect bounds{0, 0, target.w, target.h};
    SDL_Rect visible;
    SDL_Rect drawn;
    if (to.w <= 0 || to.h <= 0 || !SDL_IntersectRect(&clip, &bounds, &visible) ||
        !SDL_IntersectRect(&to, &visible, &drawn))
        return true;
    if (SDL_MUSTLOCK(&target) && SDL_LockSurface(&target) != 0) return true;
    thread_local std::vector<Tap> columns;
    thread_local std::vector<std::uint32_t> between;  // the source row between the two rows sampled
    thread_local std::vector<std::uint32_t> row;
    columns.resize(static_cast<std::size_t>(drawn.w));
    row.resize(static_cast<std::size_t>(drawn.w));
    for (int x = 0; x < drawn.w; ++x) columns[static_cast<std::size_t>(x)] = TapAt(drawn.x - to.x + x, source.w, to.w);
    // Only the source columns the drawn part reads.
    const int firstColumn = columns.front().first;
    const int columnCount = columns.back().second - firstColumn + 1;
    for (Tap& c : columns) {
        c.first -= firstColumn;
        c.second -= firstColumn;
    }
    between.resize(static_cast<std::size_t>(columnCount));
    auto* base = static_cast<std::uint8_t*>(target.pixels);
    for (int y = 0; y < drawn.h; ++y) {
        const Tap tap = TapAt(drawn.y - to.y + y, source.h, to.h);
        const std::uint32_t* upper =
            from.pixels + static_cast<std::ptrdiff_t>(source.y + tap.first) * from.pitch + source.x + firstColumn;
        const std::uint32_t* lower =
            from.pixels + static_cast<std::ptrdiff_t>(source.y + tap.second) * from.pitch + source.x + firstColumn;
        // Down first, four texels at a time, then across, a pixel at a time.
        const std::uint32_t* sampled = upper;
        if (tap.weight != 0) {
            LerpRow(upper, lower, between.data(), columnCount, tap.weight);
            sampled = between.data();
        }
        LerpAcross(sampled, columns.data(), row.data(), drawn.w);
        auto* out =
            reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(drawn.y + y) * target.pitch) + drawn.x;
        DrawRow(row.data(), out, drawn.w, color, mode);
    }
    if (SDL_MUSTLOCK(&target)) SDL_UnlockSurface(&target);
    return true;
}

namespace {

/// The steps k in [first, last) of a row where `at + k * step` lies in [0, 1).
void KeepInside(float at, float step, int& first, int& last) {
    if (step == 0.f) {
        if (at < 0.f || at >= 1.f) last = first;
        return;
    }
    // Where the value crosses 0 and 1, in steps; a step either way of the edge is settled by the clamp below.
    const float enter = (step > 0.f ? -at : 1.f - at) / step;
    const float leave = (step > 0.f ? 1.f - at : -at) / step;
    first = std::max(first, static_cast<int>(std::ceil(enter - 1e-4f)));
    last = std::min(last, static_cast<int>(std::ceil(leave - 1e-4f)));
}

/// Texels stepped across the source in 16.16 fixed point, clamped to it: where a turned row samples.
struct Steps {
    std::int32_t u;
    std::int32_t v;
    std::int32_t du;
    std::int32_t dv;
    std::int32_t lastU;
    std::int32_t lastV;
};

#if defined(MOO_BLEND_WIDE)

/// SampleRow eight texels at a time; how many it took.
__attribute__((target("avx2"))) int SampleRowWide(const std::uint32_t* texels, int pitch, const Steps& at,
                                                  std::uint32_t* to, int count) {
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i u = _mm256_add_epi32(_mm256_set1_epi32(at.u), _mm256_mullo_epi32(lane, _mm256_set1_epi32(at.du)));
    __m256i v = _mm256_add_epi32(_mm256_set1_epi32(at.v), _mm256_mullo_epi32(lane, _mm256_set1_epi32(at.dv)));
    const __m256i du = _mm256_set1_epi32(at.du * 8);
    const __m256i dv = _mm256_set1_epi32(at.dv * 8);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lastU = _mm256_set1_epi32(at.lastU);
    const __m256i lastV = _mm256_set1_epi32(at.lastV);
    const __m256i rowPitch = _mm256_set1_epi32(pitch);
    int k = 0;
    for (; k + 8 <= count; k += 8, u = _mm256_add_epi32(u, du), v = _mm256_add_epi32(v, dv)) {
        const __m256i column = _mm256_srli_epi32(_mm256_min_epi32(_mm256_max_epi32(u, zero), lastU), 16);
        const __m256i line = _mm256_srli_epi32(_mm256_min_epi32(_mm256_max_epi32(v, zero), lastV), 16);
        const __m256i index = _mm256_add_epi32(_mm256_mullo_epi32(line, rowPitch), column);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + k),
                            _mm256_i32gather_epi32(reinterpret_cast<const int*>(texels), index, 4));
    }
    return k;
}

#endif

/// The texel under each of `count` pixels of a row, the first at `at`.
void SampleRow(const std::uint32_t* texels, int pitch, const Steps& at, std::uint32_t* to, int count) {
    int k = 0;
#if defined(MOO_BLEND_WIDE)
    if (wideBlends) k = SampleRowWide(texels, pitch, at, to, count);
#endif
    std::int32_t u = at.u + k * at.du;
    std::int32_t v = at.v + k * at.dv;
    for (; k < count; ++k, u += at.du, v += at.dv) {
        const int column = std::clamp(u, 0, at.lastU) >> 16;
        const int line = std::clamp(v, 0, at.lastV) >> 16;
        to[k] = texels[static_cast<std::ptrdiff_t>(line) * pitch + column];
    }
}

}  // namespace

void SoftwareBlitter::DrawTurned(const PixelView& from, SDL_Rect source, SDL_Surface& target,
                                 const SDL_FPoint (&corners)[4], SDL_Rect clip, SDL_Color color, EMode mode) {
    if (from.pixels == nullptr || target.format->format != SDL_PIXELFORMAT_ARGB8888) return;
    if (source.x < 0 || source.y < 0 || source.w <= 0 || source.h <= 0 || source.x + source.w > from.width ||
        source.y + source.h > from.height)
        return;
    const SDL_FPoint origin = corners[0];
    const float ax = corners[1].x - origin.x;
    const float ay = corners[1].y - origin.y;
    const float bx = corners[3].x - origin.x;
    const float by = corners[3].y - origin.y;
    const float area = ax * by - ay * bx;
    if (std::abs(area) < 1e-3f) return;
    // The target pixels the parallelogram touches, cut to the clip and the target.
    float left = origin.x;
    float right = origin.x;
    float upper = origin.y;
    float lower = origin.y;
    for (const SDL_FPoint& c : corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        upper = std::min(upper, c.y);
        lower = std::max(lower, c.y);
    }
    const SDL_Rect box{static_cast<int>(std::floor(left)), static_cast<int>(std::floor(upper)),
                       static_cast<int>(std::ceil(right) - std::floor(left)),
                       static_cast<int>(std::ceil(lower) - std::floor(upper))};
    const SDL_Rect bounds{0, 0, target.w, target.h};
    SDL_Rect visible;
    SDL_Rect drawn;
    if (!SDL_IntersectRect(&clip, &bounds, &visible) || !SDL_IntersectRect(&box, &visible, &drawn)) return;
    if (SDL_MUSTLOCK(&target) && SDL_LockSurface(&target) != 0) return;
    // Where a target point falls across the source (s) and down it (t), 0 to 1 inside.
    const float sx = by / area;
    const float sy = -bx / area;
    const float tx = -ay / area;
    const float ty = ax / area;
    // Texels stepped in 16.16 fixed point along a row.
    const float width = static_cast<float>(source.w);
    const float height = static_cast<float>(source.h);
    const auto du = static_cast<std::int32_t>(sx * width * 65536.f);
    const auto dv = static_cast<std::int32_t>(tx * height * 65536.f);
    const std::int32_t lastU = (source.w << 16) - 1;
    const std::int32_t lastV = (source.h << 16) - 1;
    const bool plainCopy = mode == EMode::Copy && IsWhite(color);
    thread_local std::vector<std::uint32_t> row;
    row.resize(static_cast<std::size_t>(drawn.w));
    auto* base = static_cast<std::uint8_t*>(target.pixels);
    for (int y = drawn.y; y < drawn.y + drawn.h; ++y) {
        const float px = static_cast<float>(drawn.x) + 0.5f - origin.x;
        const float py = static_cast<float>(y) + 0.5f - origin.y;
        const float s0 = px * sx + py * sy;
        const float t0 = px * tx + py * ty;
        int first = 0;
        int last = drawn.w;
        KeepInside(s0, sx, first, last);
        KeepInside(t0, tx, first, last);
        if (first >= last) continue;
        const Steps at{static_cast<std::int32_t>((s0 + static_cast<float>(first) * sx) * width * 65536.f),
                       static_cast<std::int32_t>((t0 + static_cast<float>(first) * tx) * height * 65536.f),
                       du,
                       dv,
                       lastU,
                       lastV};
        const std::uint32_t* texels = from.pixels + static_cast<std::ptrdiff_t>(source.y) * from.pitch + source.x;
        auto* out = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * target.pitch) + drawn.x;
        // A plain copy (making a turned copy) takes the texels straight into the target.
        if (plainCopy) {
            SampleRow(texels, from.pitch, at, out + first, last - first);
            continue;
        }
        SampleRow(texels, from.pitch, at, row.data(), last - first);
        DrawRow(row.data(), out + first, last - first, color, mode);
    }
    if (SDL_MUSTLOCK(&target)) SDL_UnlockSurface(&target);
}

void SoftwareBlitter::Tint(const PixelView& from, std::uint32_t* to, int toPitch, SDL_Color color) {
    for (int y = 0; y < from.height; ++y)
        DrawRow(from.pixels + static_cast<std::ptrdiff_t>(y) * from.pitch,
                to + static_cast<std::ptrdiff_t>(y) * toPitch, from.width, color, EMode::Copy);
}

}  // namespace moo
