#pragma once
// Drawing helpers for UI graphics: quads, fans and rounded boxes in screen pixels, turned
// about the node's pivot, clipped by the masks above the node.

#include "platform/core/Math.h"
#include "platform/ui/UIRect.h"

#include <SDL.h>

#include <vector>

namespace moo {
class RenderContext;
}

namespace moo::detail {

struct UINode;

class UIDrawContext {
public:
    /// warmOnly: graphics rasterise their art and labels but nothing is drawn.
    UIDrawContext(RenderContext& context, float pixelsPerUnit, bool warmOnly = false);
    UIDrawContext(const UIDrawContext&) = delete;
    UIDrawContext& operator=(const UIDrawContext&) = delete;
    /// Sends what is queued and lifts the clip.
    ~UIDrawContext();

    RenderContext& Render() { return render; }
    SDL_Renderer* Sdl() const;
    /// Output pixels per canvas unit, without the scales of the tree (the size art is rasterised at).
    float PixelsPerUnit() const { return pixelsPerUnit; }

    /// Sets the SDL clip to the node's, when it differs from the current one.
    void ApplyClip(const UINode& node);

    /// A textured (or plain, with a null texture) box; uv is the part of the texture, 0..1.
    void Quad(SDL_Texture* texture, const UIRect& screen, const UIRect& uv, Color color, const UINode& node);
    /// A convex fan around the first point; no closing triangle is added.
    void Fan(SDL_Texture* texture, const std::vector<SDL_FPoint>& points, const std::vector<SDL_FPoint>& uv,
             Color color, const UINode& node);
    /// A plain box with rounded corners and a one-pixel soft edge.
    void RoundedBox(const UIRect& screen, float radius, Color color, const UINode& node);

private:
    SDL_FPoint Turned(Vector2 p, const UINode& node) const;
    void Submit(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);

    RenderContext& render;
    float pixelsPerUnit;
    bool warmOnly;
    bool clipped = false;
    SDL_Rect clip{0, 0, 0, 0};
};

}  // namespace moo::detail
