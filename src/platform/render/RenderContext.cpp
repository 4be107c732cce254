#include "platform/render/RenderContext.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace moo {

namespace {

// Large batches cost the software rasteriser nothing extra; the cap only bounds memory.
constexpr std::size_t maxBatchVertices = 16384;

}  // namespace

void RenderContext::UseCamera(const Camera* worldCamera) {
    camera = worldCamera;
    if (worldCamera == nullptr) return;
    const float size = std::max(worldCamera->orthographicSize, 1e-4f);
    pixelsPerUnit = outputSize.y / (2.f * size);
    viewCenter = worldCamera->GetTransform().Position().XY();
}

void RenderContext::UseScreenSpace() {
    Flush();
    camera = nullptr;
    light = Color::White();
    // Screen points: output pixels from the bottom left, y up.
    pixelsPerUnit = 1.f;
    viewCenter = outputSize * 0.5f;
}

SDL_Color RenderContext::ToSdl(Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

int RenderContext::RasterSize(float drawnPx) const {
    // Large art (backgrounds) is costly to rasterise and to keep; it scales from coarse steps.
    if (software && drawnPx <= 512.f) return TextureCache::FineBucketSize(std::max(1, static_cast<int>(std::lround(drawnPx))));
    return TextureCache::BucketSize(std::max(1, static_cast<int>(std::ceil(drawnPx))));
}

void RenderContext::SnapToTexture(SDL_FPoint (&corners)[4], int textureWidth, int textureHeight) const {
    if (!software) return;
    constexpr float flat = 0.01f;
    const bool unturned = std::abs(corners[0].y - corners[1].y) < flat && std::abs(corners[0].x - corners[3].x) < flat &&
                          std::abs(corners[1].x - corners[2].x) < flat && std::abs(corners[2].y - corners[3].y) < flat;
    if (!unturned) return;
    const float drawnW = std::abs(corners[1].x - corners[0].x);
    const float drawnH = std::abs(corners[3].y - corners[0].y);
    // Only when the texture was made for this size; a squashed card (turned about y) still scales.
    if (std::abs(drawnW - static_cast<float>(textureWidth)) > 1.5f || std::abs(drawnH - static_cast<float>(textureHeight)) > 1.5f)
        return;
    const float centreX = (corners[0].x + corners[1].x) * 0.5f;
    const float centreY = (corners[0].y + corners[3].y) * 0.5f;
    const float left = std::round(centreX - static_cast<float>(textureWidth) * 0.5f);
    const float top = std::round(centreY - static_cast<float>(textureHeight) * 0.5f);
    const float right = left + static_cast<float>(textureWidth);
    const float bottom = top + static_cast<float>(textureHeight);
    const bool mirroredX = corners[1].x < corners[0].x;
    const bool mirroredY = corners[3].y < corners[0].y;
    const float x0 = mirroredX ? right : left;
    const float x1 = mirroredX ? left : right;
    const float y0 = mirroredY ? bottom : top;
    const float y1 = mirroredY ? top : bottom;
    corners[0] = {x0, y0};
    corners[1] = {x1, y0};
    corners[2] = {x1, y1};
    corners[3] = {x0, y1};
}

void RenderContext::AddQuad(SDL_Texture* texture, const SDL_FPoint (&corners)[4], const SDL_FPoint (&uv)[4],
                            SDL_Color color) {
    if (texture != batchTexture || vertices.size() + 4 > maxBatchVertices) {
        Flush();
        batchTexture = texture;
    }
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back(SDL_Vertex{corners[i], color, uv[i]});
    // Triangles (0,1,2) and (0,2,3): the order the software back end recognises as a plain rectangle.
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

void RenderContext::AddQuad(SDL_Texture* texture, const SDL_FPoint (&corners)[4], SDL_Color color) {
    static constexpr SDL_FPoint whole[4] = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
    AddQuad(texture, corners, whole, color);
}

void RenderContext::AddFan(SDL_FPoint center, SDL_Color centerColor, const SDL_FPoint* rim, int rimCount,
                           SDL_Color rimColor) {
    if (rimCount < 3) return;
    if (batchTexture != nullptr || vertices.size() + static_cast<std::size_t>(rimCount) + 1 > maxBatchVertices) {
        Flush();
        batchTexture = nullptr;
    }
    const int base = static_cast<int>(vertices.size());
    vertices.push_back(SDL_Vertex{center, centerColor, {0.f, 0.f}});
    for (int i = 0; i < rimCount; ++i) vertices.push_back(SDL_Vertex{rim[i], rimColor, {0.f, 0.f}});
    for (int i = 0; i < rimCount; ++i) {
        indices.push_back(base);
        indices.push_back(base + 1 + i);
        indices.push_back(base + 1 + (i + 1) % rimCount);
    }
}

void RenderContext::Flush() {
    if (!vertices.empty() && sdl != nullptr)
        SDL_RenderGeometry(sdl, batchTexture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
    vertices.clear();
    indices.clear();
}

}  // namespace moo
