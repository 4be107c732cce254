/*
 * Cuts an art's raster into a 3x3 grid and reassembles it at a box's size. Fits guards the cuts
 * Compose relies on, NameOf gives equal cuts equal names, and Steady with DropUnasked tracks which
 * boxes hold their size.
 */
#include "platform/render/NineSlice.h"

#include <fmt/format.h>

namespace moo {

// The raster must keep at least one texel between its borders to stretch, while the box's own
// middle may shrink to nothing.
bool NineSlice::Fits(const Slices& s, int width, int height) {
    return s.texelsX >= 0 && s.texelsY >= 0 && s.texelsX * 2 < s.textureWidth && s.texelsY * 2 < s.textureHeight &&
           s.left >= 0 && s.right >= 0 && s.top >= 0 && s.bottom >= 0 && s.left + s.right <= width &&
           s.top + s.bottom <= height;
}

std::string NineSlice::NameOf(const std::string& artName, const Slices& s) {
    return fmt::format("{}#sliced:{}x{}:{}x{}:{},{},{},{}", artName, s.textureWidth, s.textureHeight, s.texelsX,
                       s.texelsY, s.left, s.right, s.top, s.bottom);
}

SurfacePtr NineSlice::Compose(SDL_Surface& source, const Slices& s, int w, int h) {
    SurfacePtr box(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!box) return nullptr;
    // Copies alpha as it is; blending over the new, transparent surface would alter the pixels.
    SDL_SetSurfaceBlendMode(&source, SDL_BLENDMODE_NONE);
    // Cut lines, with part i between lines i and i + 1: a 64 wide source with 10 texel borders
    // gives 0, 10, 54, 64.
    const int fromX[4] = {0, s.texelsX, source.w - s.texelsX, source.w};
    const int fromY[4] = {0, s.texelsY, source.h - s.texelsY, source.h};
    const int toX[4] = {0, s.left, w - s.right, w};
    const int toY[4] = {0, s.top, h - s.bottom, h};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            SDL_Rect part{fromX[col], fromY[row], fromX[col + 1] - fromX[col], fromY[row + 1] - fromY[row]};
            SDL_Rect to{toX[col], toY[row], toX[col + 1] - toX[col], toY[row + 1] - toY[row]};
            if (part.w <= 0 || part.h <= 0 || to.w <= 0 || to.h <= 0) continue;
            if (part.w == to.w && part.h == to.h)
                SDL_BlitSurface(&source, &part, box.get(), &to);
            else if (SDL_SoftStretchLinear(&source, &part, box.get(), &to) != 0)
                SDL_BlitScaled(&source, &part, box.get(), &to);
        }
    return box;
}

bool NineSlice::Steady(const std::string& name, int width, int height, long frame) {
    // Asked for on frames 7 and 8, a box is steady on 8; a gap or a new size starts over.
    long& last = asked[fmt::format("{}@{}x{}", name, width, height)];
    const bool steady = last + 1 == frame;
    last = frame;
    return steady;
}

void NineSlice::DropUnasked(long frame) {
    std::erase_if(asked, [frame](const auto& a) { return a.second + 1 < frame; });
}

}  // namespace moo
