/*
 * Makes ARGB8888 textures and, under SDL's software renderer, remembers where their pixels lie and
 * which stretch of each row has colour. The pixels are written once under a lock, the spans are
 * measured from them, and both go into one map keyed by the texture's address, which Find and
 * Serial read. Entries leave that map through Destroy or ForgetRenderer; since an address can be
 * handed out again, an entry left behind would describe another texture. The map and the serial
 * counter are shared by the whole process and have no lock of their own.
 */
#include "platform/render/TexturePixels.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace moo {

namespace {

// `view.spans` points into `spans` of the same entry, so a copied Readable would still point at
// the first one's rows. Map nodes do not move when the map grows, which keeps a view handed out by
// Find valid until its entry is erased.
struct Readable {
    PixelView view;
    std::vector<RowSpan> spans;
    SDL_Renderer* renderer = nullptr;
    std::uint64_t serial = 0;
};

std::uint64_t& LastSerial() {
    static std::uint64_t serial = 0;
    return serial;
}

std::unordered_map<const SDL_Texture*, Readable>& Readables() {
    static std::unordered_map<const SDL_Texture*, Readable> views;
    return views;
}

// The name is checked besides the flag because keeping a pixel pointer after unlocking relies on
// how SDL's own software back end stores streaming textures. A renderer that cannot be queried
// counts as not software.
bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0 &&
           std::string_view(info.name) == "software";
}

/// Whether the four pixels from `at` are all fully transparent; false without SSE2.
bool FourAreTransparent(const std::uint32_t* at) {
#if defined(__SSE2__)
    const __m128i alphas = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)),
                                         _mm_set1_epi32(static_cast<int>(0xFF000000u)));
    // Each zero alpha turns its pixel's four bytes to ones, so the 16 mask bits are all set just
    // when all four pixels are transparent; colour in the first pixel alone gives 0xFFF0.
    return _mm_movemask_epi8(_mm_cmpeq_epi32(alphas, _mm_setzero_si128())) == 0xFFFF;
#else
    (void)at;
    return false;
#endif
}

/// A row's span, four pixels at a time through transparent runs.
RowSpan SpanOf(const std::uint32_t* row, int width) {
    // With width 10 and colour in pixels 5 and 6, the first loop jumps to 4, the second steps to
    // 5, and the end walks back singly from 10 to 7: {5, 7}.
    int begin = 0;
    while (begin + 4 <= width && FourAreTransparent(row + begin)) begin += 4;
    while (begin < width && (row[begin] >> 24) == 0) ++begin;
    // The end stops at `begin`, so a wholly transparent row of width 10 gives the empty span {10,
    // 10}.
    int end = width;
    while (end - 4 >= begin && FourAreTransparent(row + end - 4)) end -= 4;
    while (end > begin && (row[end - 1] >> 24) == 0) --end;
    return {begin, end};
}

}  // namespace

SDL_Texture* TexturePixels::Create(SDL_Renderer* renderer, const SDL_Surface& surface) {
    if (surface.format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&surface), SDL_PIXELFORMAT_ARGB8888, 0);
        if (argb == nullptr) return nullptr;
        // The copy already has the wanted format, so this calls itself once at most; the texture
        // takes its own copy of the pixels, and the surface can be freed right after.
        SDL_Texture* texture = Create(renderer, *argb);
        SDL_FreeSurface(argb);
        return texture;
    }
    if (!IsSoftware(renderer)) {
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, const_cast<SDL_Surface*>(&surface));
        if (texture != nullptr) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        return texture;
    }
    // Rows are copied one by one because the two pitches can differ: the texture's is in pixels
    // here, the surface's in bytes.
    return Create(renderer, surface.w, surface.h, [&surface](std::uint32_t* pixels, int pitch) {
        for (int y = 0; y < surface.h; ++y)
            std::memcpy(
                pixels + static_cast<std::ptrdiff_t>(y) * pitch,
                static_cast<const std::uint8_t*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch,
                static_cast<std::size_t>(surface.w) * 4u);
    });
}

SDL_Texture* TexturePixels::Create(SDL_Renderer* renderer, int width, int height, const Writer& write) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (texture == nullptr) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    auto* rows = static_cast<std::uint32_t*>(pixels);
    write(rows, pitch / 4);
    // The software renderer hands out the texture's own pixels, which stay put until it goes; they
    // are written only here, so their spans hold for the texture's life.
    if (IsSoftware(renderer)) {
        Readable& readable = Readables()[texture];
        // Assigning replaces whatever was kept under this address. Serials start at 1, leaving 0
        // to mean unknown.
        readable = Readable{PixelView{rows, pitch / 4, width, height}, {}, renderer, ++LastSerial()};
        readable.spans = SpansOf(readable.view);
        // Taken once the vector rests in the map entry and is no longer resized, or the pointer
        // would dangle.
        readable.view.spans = readable.spans.data();
    }
    SDL_UnlockTexture(texture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

std::vector<RowSpan> TexturePixels::SpansOf(const PixelView& view) {
    std::vector<RowSpan> spans(static_cast<std::size_t>(std::max(view.height, 0)));
    for (int y = 0; y < view.height; ++y)
        spans[static_cast<std::size_t>(y)] =
            SpanOf(view.pixels + static_cast<std::ptrdiff_t>(y) * view.pitch, view.width);
    return spans;
}

const PixelView* TexturePixels::Find(const SDL_Texture* texture) {
    const auto& views = Readables();
    const auto it = views.find(texture);
    return it == views.end() ? nullptr : &it->second.view;
}

std::uint64_t TexturePixels::Serial(const SDL_Texture* texture) {
    const auto& views = Readables();
    const auto it = views.find(texture);
    return it == views.end() ? 0 : it->second.serial;
}

void TexturePixels::Destroy(SDL_Texture* texture) {
    if (texture == nullptr) return;
    // Erased first, since the address may belong to a new texture as soon as SDL has freed this
    // one.
    Readables().erase(texture);
    SDL_DestroyTexture(texture);
}

std::size_t TexturePixels::ForgetRenderer(SDL_Renderer* renderer) {
    return std::erase_if(Readables(), [renderer](const auto& entry) { return entry.second.renderer == renderer; });
}

std::size_t TexturePixels::ReadableCount() { return Readables().size(); }

}  // namespace moo
