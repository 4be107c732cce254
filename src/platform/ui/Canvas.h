#pragma once
// The root of a UI tree: a screen-space renderer that scales its tree from a reference
// resolution to the output, keeping the aspect (the smaller of the two ratios wins, so the
// reference box always fits and the other axis gets longer), and draws the tree in hierarchy
// order after the world. Canvases sort among themselves by sorting layer, then sortingOrder.
// A canvas under another UI object is nested: it takes its box from its parent and sorts on its own.
// A canvas gives its scene a UIEventSystem, so that presses reach its controls.

#include "platform/core/Math.h"
#include "platform/render/Renderer.h"
#include "platform/ui/detail/UITree.h"

#include <optional>

namespace moo {

class Canvas : public Renderer {
public:
    Vector2 referenceResolution{1080.f, 1920.f};

    Canvas();

    /// Output pixels per canvas unit.
    float ScaleFactor() const;
    /// The canvas box in canvas units (the reference, one side lengthened to the output's aspect).
    Vector2 Size() const;
    /// The output size in pixels the canvas last drew to or was told; before either, the cameras' output.
    Vector2 ScreenSize() const;
    /// Drawing sets it from the output; tests may set it without drawing.
    void SetScreenSize(Vector2 pixels) { screenSize = pixels; }

    Vector2 ScreenToCanvas(Vector2 screen) const;
    Vector2 CanvasToScreen(Vector2 canvasPoint) const;

    /// No UI box above it: it spans the whole output.
    bool IsRootCanvas() const;
    /// Runs the layout groups and size fitters of the tree (drawing does it first).
    void ApplyLayout();

    void Draw(RenderContext& context) override;
    /// Lays out the whole tree, hidden screens included, and rasterises their art and labels at
    /// the size they will be drawn at, drawing nothing. A root canvas does it for the canvases in it.
    /// Cut short by the context's share of a frame, it goes on from there when called again.
    void Warm(RenderContext& context) override;

    /// The node of the canvas object itself (for root canvases: the whole output).
    detail::UINode RootNode() const;
    /// The node of UI trees that have no canvas: the reference box at scale 1.
    static detail::UINode DefaultRootNode();

protected:
    void Awake() override;

private:
    std::optional<Vector2> screenSize;
    /// Graphics already warmed by a warm cut short, in walk order.
    int warmedUpTo = 0;
};

}  // namespace moo
