#include "platform/render/TexturePixels.h"

#include <cstring>
#include <string_view>
#include <unordered_map>

namespace moo {

namespace {

struct Readable {
    PixelView view;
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

bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0 &&
           std::string_view(info.name) == "software";
}

}  // namespace

SDL_Texture* TexturePixels::Create(SDL_Renderer* renderer, const SDL_Surface& surface) {
    if (surface.format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&surface), SDL_PIXELFORMAT_ARGB8888, 0);
        if (argb == nullptr) return nullptr;
        SDL_Texture* texture = Create(renderer, *argb);
        SDL_FreeSurface(argb);
        return texture;
    }
    if (!IsSoftware(renderer)) {
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, const_cast<SDL_Surface*>(&surface));
        if (texture != nullptr) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        return texture;
    }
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
    // The software renderer hands out the texture's own pixels, which stay put until it goes.
    if (IsSoftware(renderer))
        Readables()[texture] = Readable{PixelView{rows, pitch / 4, width, height}, renderer, ++LastSerial()};
    SDL_UnlockTexture(texture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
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
    Readables().erase(texture);
    SDL_DestroyTexture(texture);
}

std::size_t TexturePixels::ForgetRenderer(SDL_Renderer* renderer) {
    return std::erase_if(Readables(), [renderer](const auto& entry) { return entry.second.renderer == renderer; });
}

std::size_t TexturePixels::ReadableCount() { return Readables().size(); }

}  // namespace moo
