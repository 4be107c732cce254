/*
 * Turns boxes, fans and rounded boxes given in screen pixels into coloured quads and triangles
 * queued with the RenderContext. Each corner goes through Turned, so a shape follows its node's
 * rotation, and its colour is converted once per shape. The context remembers the clip it last
 * set, so ApplyClip has to run for a node before that node's shapes are queued. In a warm-only
 * pass the shape methods can still be called, but Quad and Submit return before anything reaches
 * the queue.
 */
#include "platform/ui/detail/UIDraw.h"

#include "platform/render/RenderContext.h"
#include "platform/ui/detail/UITree.h"

#include <algorithm>
#include <cmath>

namespace moo::detail {

UIDrawContext::UIDrawContext(RenderContext& context, float ppu, bool warm)
    : render(context), pixelsPerUnit(ppu), warmOnly(warm) {}

// Flushing comes first so that shapes still queued go out before the clip is lifted. The clip is
// reset only if this context left one set.
UIDrawContext::~UIDrawContext() {
    render.Flush();
    if (clipped) render.SetClip(nullptr);
}

SDL_Renderer* UIDrawContext::Sdl() const { return render.sdl; }

void UIDrawContext::ApplyClip(const UINode& node) {
    SDL_Rect wanted{0, 0, 0, 0};
    if (node.clipped) {
        // Rounding outwards keeps the pixels that the mask covers only in part: a clip from 10.4
        // to 20.2 becomes 10 to 21, 11 pixels wide.
        const int x0 = static_cast<int>(std::floor(node.clip.x));
        const int y0 = static_cast<int>(std::floor(node.clip.y));
        const int x1 = static_cast<int>(std::ceil(node.clip.XMax()));
        const int y1 = static_cast<int>(std::ceil(node.clip.YMax()));
        wanted = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    // The rectangles matter only when both states are clipped; two unclipped states count as equal
    // whatever the old rectangle holds.
    if (node.clipped == clipped && (!clipped || SDL_RectEquals(&wanted, &clip))) return;
    clipped = node.clipped;
    clip = wanted;
    // An empty SDL clip means "no clip"; a fully clipped node is skipped by its graphic instead.
    render.SetClip(clipped ? &clip : nullptr);
}

// At 90 degrees, a point 10 pixels right of the pivot has d = (10, 0), c = 0 and s = 1, and lands
// 10 pixels above the pivot.
SDL_FPoint UIDrawContext::Turned(Vector2 p, const UINode& node) const {
    if (node.angle == 0.f) return {p.x, p.y};
    const float a = node.angle * Mathf::Deg2Rad;
    const float c = std::cos(a);
    const float s = std::sin(a);
    const Vector2 d = p - node.pivotScreen;
    // Counter-clockwise on screen, where y points down.
    return {node.pivotScreen.x + d.x * c + d.y * s, node.pivotScreen.y - d.x * s + d.y * c};
}

void UIDrawContext::Quad(SDL_Texture* texture, const UIRect& screen, const UIRect& uv, Color color,
                         const UINode& node) {
    if (warmOnly || color.a <= 0.f || screen.width <= 0.f || screen.height <= 0.f) return;
    // Corners and texture points are listed in the same order, from the upper left clockwise, so
    // each corner keeps its part of the texture when the box turns.
    const SDL_FPoint corners[4] = {Turned({screen.x, screen.y}, node), Turned({screen.XMax(), screen.y}, node),
                                   Turned({screen.XMax(), screen.YMax()}, node),
                                   Turned({screen.x, screen.YMax()}, node)};
    const SDL_FPoint uvs[4] = {{uv.x, uv.y}, {uv.XMax(), uv.y}, {uv.XMax(), uv.YMax()}, {uv.x, uv.YMax()}};
    render.AddQuad(texture, corners, uvs, RenderContext::ToSdl(color));
}

void UIDrawContext::Submit(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                           const std::vector<int>& indices) {
    if (warmOnly) return;
    render.AddGeometry(texture, vertices, indices);
}

void UIDrawContext::Fan(SDL_Texture* texture, const std::vector<SDL_FPoint>& points, const std::vector<SDL_FPoint>& uv,
                        Color color, const UINode& node) {
    if (points.size() < 3 || color.a <= 0.f) return;
    const SDL_Color c = RenderContext::ToSdl(color);
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(points.size());
    // Points beyond the end of uv get texture point (0, 0), so a plain fan may pass an empty list.
    for (std::size_t i = 0; i < points.size(); ++i)
        vertices.push_back({Turned({points[i].x, points[i].y}, node), c, i < uv.size() ? uv[i] : SDL_FPoint{0, 0}});
    std::vector<int> indices;
    // Every triangle starts at point 0, so five points give 0-1-2, 0-2-3 and 0-3-4. A full turn
    // around a centre must repeat its first rim point at the end.
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
        indices.push_back(0);
        indices.push_back(i);
        indices.push_back(i + 1);
    }
    Submit(texture, vertices, indices);
}

void UIDrawContext::RoundedBox(const UIRect& screen, float radius, Color color, const UINode& node) {
    if (color.a <= 0.f || screen.width <= 0.f || screen.height <= 0.f) return;
    // Half the shorter side is the largest radius at which neighbouring arcs do not overlap: a 100
    // by 40 box asked for 30 gets 20.
    const float r = std::clamp(radius, 0.f, std::min(screen.width, screen.height) * 0.5f);
    // Larger corners get more segments: a radius of 20 gives 6, small ones keep 3, and 16 is
    // reached at 48 pixels.
    const int steps = std::clamp(static_cast<int>(r / 3.f), 3, 16);
    // The rim, clockwise on screen from the upper-left arc; corner centres inset by the radius.
    const Vector2 centres[4] = {{screen.x + r, screen.y + r},
                                {screen.XMax() - r, screen.y + r},
                                {screen.XMax() - r, screen.YMax() - r},
                                {screen.x + r, screen.YMax() - r}};
    std::vector<Vector2> rim;
    std::vector<Vector2> normals;
    for (int corner = 0; corner < 4; ++corner) {
        // With y pointing down, 180 degrees is the left and 270 the top, so corner 0 runs from the
        // left edge to the top edge. Both ends of each arc are stored, and the straight sides come
        // from joining one arc's end to the next arc's start.
        const float start = 180.f + 90.f * static_cast<float>(corner);
        for (int i = 0; i <= steps; ++i) {
            const float a = (start + 90.f * static_cast<float>(i) / static_cast<float>(steps)) * Mathf::Deg2Rad;
            const Vector2 n{std::cos(a), std::sin(a)};
            rim.push_back(centres[corner] + n * r);
            normals.push_back(n);
        }
    }
    const SDL_Color solid = RenderContext::ToSdl(color);
    // The same colour at zero alpha, so the edge fades without shifting its hue.
    const SDL_Color clear = RenderContext::ToSdl(color.WithAlpha(0.f));
    const int n = static_cast<int>(rim.size());
    // Vertex 0 is the centre, 1 to n the rim and n + 1 to 2n the soft ring; the indices below rely
    // on this order. With 6 steps n is 28, which makes 57 vertices.
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(static_cast<std::size_t>(2 * n + 1));
    vertices.push_back({Turned(screen.Center(), node), solid, {0, 0}});
    for (const Vector2& p : rim) vertices.push_back({Turned(p, node), solid, {0, 0}});
    // The soft edge: a ring one pixel outside, fading to clear, smooths the curve.
    for (int i = 0; i < n; ++i)
        vertices.push_back(
            {Turned(rim[static_cast<std::size_t>(i)] + normals[static_cast<std::size_t>(i)], node), clear, {0, 0}});
    std::vector<int> indices;
    for (int i = 0; i < n; ++i) {
        const int a = 1 + i;
        // The remainder joins the last rim point back to the first, closing the shape.
        const int b = 1 + (i + 1) % n;
        indices.insert(indices.end(), {0, a, b});
        const int oa = 1 + n + i;
        const int ob = 1 + n + (i + 1) % n;
        // Two triangles fill the strip between a rim segment and the ring segment outside it.
        indices.insert(indices.end(), {a, oa, ob, a, ob, b});
    }
    Submit(nullptr, vertices, indices);
}

}  // namespace moo::detail
