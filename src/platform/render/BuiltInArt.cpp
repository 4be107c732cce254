/*
 * Draws simple shapes straight into freshly allocated 32-bit surfaces. Each shape takes its
 * surface from Blank, gives back null if that fails, and hands ownership to the caller. Disc and
 * RoundedBox write white into every pixel and put the shape in alpha alone, so blended edges do
 * not darken.
 */
#include "platform/render/BuiltInArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace moo::BuiltInArt {

namespace {

SurfacePtr Blank(int w, int h) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
}

// The pitch is in bytes and may be more than four times the width, so the offset is added to a
// byte pointer before the cast.
std::uint32_t* Row(SDL_Surface& s, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s.pixels) + y * s.pitch);
}

}  // namespace

SurfacePtr Solid(int w, int h) {
    SurfacePtr s = Blank(w, h);
    if (s) SDL_FillRect(s.get(), nullptr, 0xFFFFFFFFu);
    return s;
}

SurfacePtr Disc(int w, int h) {
    SurfacePtr s = Blank(w, h);
    if (!s) return nullptr;
    const float rx = static_cast<float>(w) * 0.5f;
    const float ry = static_cast<float>(h) * 0.5f;
    for (int y = 0; y < h; ++y) {
        std::uint32_t* row = Row(*s, y);
        for (int x = 0; x < w; ++x) {
            // Measured from the pixel's centre and scaled so the rim lies at 1: with w = 4, x = 0
            // gives -0.75 and x = 3 gives 0.75.
            const float dx = (static_cast<float>(x) + 0.5f - rx) / rx;
            const float dy = (static_cast<float>(y) + 0.5f - ry) / ry;
            // Coverage over the last pixel of radius gives the smooth edge.
            const float edge = (1.f - std::sqrt(dx * dx + dy * dy)) * std::min(rx, ry);
            const float coverage = std::clamp(edge + 0.5f, 0.f, 1.f);
            row[x] = (static_cast<std::uint32_t>(coverage * 255.f + 0.5f) << 24) | 0x00FFFFFFu;
        }
    }
    return s;
}

SurfacePtr RoundedBox(int w, int h, float radius) {
    SurfacePtr s = Blank(w, h);
    if (!s) return nullptr;
    const float halfW = static_cast<float>(w) * 0.5f;
    const float halfH = static_cast<float>(h) * 0.5f;
    // A radius past half the shorter side would make the corners overlap: a 10 by 10 box asked for
    // 20 gets 5.
    const float r = std::clamp(radius, 0.f, std::min(halfW, halfH));
    for (int y = 0; y < h; ++y) {
        std::uint32_t* row = Row(*s, y);
        for (int x = 0; x < w; ++x) {
            // How far the pixel's centre lies outside the rounded edge (negative inside).
            const float qx = std::abs(static_cast<float>(x) + 0.5f - halfW) - (halfW - r);
            const float qy = std::abs(static_cast<float>(y) + 0.5f - halfH) - (halfH - r);
            const float outside =
                std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
            const float coverage = std::clamp(0.5f - outside, 0.f, 1.f);
            row[x] = (static_cast<std::uint32_t>(coverage * 255.f + 0.5f) << 24) | 0x00FFFFFFu;
        }
    }
    return s;
}

SurfacePtr Placeholder(int w, int h) {
    SurfacePtr s = Blank(w, h);
    if (!s) return nullptr;
    // The floor of 4 keeps the divisions below from dividing by zero on tiny art; 64 by 32 gives
    // squares of 8.
    const int cell = std::max(4, std::min(w, h) / 4);
    for (int y = 0; y < h; ++y) {
        std::uint32_t* row = Row(*s, y);
        for (int x = 0; x < w; ++x) row[x] = ((x / cell + y / cell) % 2 == 0) ? 0xFFFF00FFu : 0xFF000000u;
    }
    return s;
}

}  // namespace moo::BuiltInArt
