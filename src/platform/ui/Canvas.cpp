/*
 * Draws and warms a UI tree by turning the output size into one uniform scale, a canvas box and a
 * root node, then handing that node to a walk over the hierarchy. Draw and Warm store the
 * context's output size before laying out, because the scale, the box and both coordinate
 * conversions are computed from it on demand. Layout comes before the walk so that boxes are
 * already placed when graphics draw. Warm also keeps a count between calls, which lets an
 * interrupted pass resume.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderContext.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIGraphic.h"
#include "platform/ui/detail/LayoutPass.h"
#include "platform/ui/detail/UIDraw.h"

#include <algorithm>

namespace moo {

Canvas::Canvas() {
    screenSpace = true;
    sortingLayerName = "UI";
}

void Canvas::Awake() {
    RectTransform::Ensure(Object());
    // A scene with UI routes presses to it: the app loop processes the facility when it exists.
    GetScene().Facility<UIEventSystem>();
}

// The argument of value_or is evaluated even when a size is stored, so the camera is asked on
// every call.
Vector2 Canvas::ScreenSize() const { return screenSize.value_or(Camera::OutputSize()); }

// With the default reference, a 1080x2400 output gives ratios 1 and 1.25, so the scale is 1 and
// the canvas box is 1080x2400. The lower bounds keep a zero reference or a zero output from
// causing a division by zero here or in the callers that divide by the scale.
float Canvas::ScaleFactor() const {
    const Vector2 screen = ScreenSize();
    const float sx = screen.x / std::max(referenceResolution.x, 1.f);
    const float sy = screen.y / std::max(referenceResolution.y, 1.f);
    return std::max(std::min(sx, sy), 1e-4f);
}

Vector2 Canvas::Size() const { return ScreenSize() / ScaleFactor(); }

// Canvas y runs up and screen y runs down, hence the flip against the screen height. At scale 2 on
// a 2160x3840 output, screen (200, 3640) becomes canvas (100, 100); CanvasToScreen is the inverse.
Vector2 Canvas::ScreenToCanvas(Vector2 screen) const {
    const float s = ScaleFactor();
    return {screen.x / s, (ScreenSize().y - screen.y) / s};
}

Vector2 Canvas::CanvasToScreen(Vector2 canvasPoint) const {
    const float s = ScaleFactor();
    return {canvasPoint.x * s, ScreenSize().y - canvasPoint.y * s};
}

// Looks at the direct parent only: under a plain object without a RectTransform the canvas still
// counts as a root, even if a UI object sits higher up.
bool Canvas::IsRootCanvas() const {
    const SceneObject* parent = Object().Parent();
    return parent == nullptr || parent->GetComponent<RectTransform>() == nullptr;
}

detail::UINode Canvas::RootNode() const {
    detail::UINode node;
    const Vector2 size = Size();
    const float s = ScaleFactor();
    node.layout = {0.f, 0.f, size.x, size.y};
    const Vector2 screen = ScreenSize();
    // The same mapping as CanvasToScreen: the negative y scale and the screen height as offset
    // turn upward canvas y into downward screen y.
    node.toScreen = {s, -s, 0.f, screen.y};
    node.screen = {0.f, 0.f, screen.x, screen.y};
    node.pivotScreen = node.screen.Center();
    if (const auto* group = GetComponent<CanvasGroup>(); group && group->Enabled()) {
        node.alpha = Mathf::Clamp01(group->alpha);
        node.interactable = group->interactable;
        node.blocksRaycasts = group->blocksRaycasts;
    }
    return node;
}

detail::UINode Canvas::DefaultRootNode() {
    detail::UINode node;
    node.layout = {0.f, 0.f, 1080.f, 1920.f};
    node.toScreen = {1.f, -1.f, 0.f, 1920.f};
    node.screen = {0.f, 0.f, 1080.f, 1920.f};
    node.pivotScreen = node.screen.Center();
    return node;
}

void Canvas::ApplyLayout() { detail::RunLayout(Object()); }

void Canvas::Warm(RenderContext& context) {
    if (!IsRootCanvas()) return;
    screenSize = context.outputSize;
    detail::RunLayout(Object(), true);
    context.Flush();
    detail::UIDrawContext ui(context, ScaleFactor(), true);
    // Graphics are counted in walk order, so that a warm cut short by its frame's share goes on
    // where it stopped on the next.
    int index = 0;
    bool stopped = false;
    detail::WalkUI(Object(), RootNode(), detail::EWalkPurpose::Warm,
                   [&](SceneObject& object, RectTransform&, const detail::UINode& node) {
                       // Draw returns false to skip one branch, so false alone does not end the
                       // walk; the flag turns away the objects still to come.
                       if (stopped) return false;
                       // Hidden now by a fade or a canvas group, but drawn at full size when shown.
                       detail::UINode shown = node;
                       shown.alpha = 1.f;
                       for (UIGraphic* graphic : object.GetComponents<UIGraphic>()) {
                           // Disabled graphics are not counted, since the || skips the increment.
                           // With warmedUpTo at 3, the fourth enabled graphic is the first one
                           // drawn.
                           if (!graphic->Enabled() || index++ < warmedUpTo) continue;
                           if (context.WarmTimeUp()) {
                               stopped = true;
                               // The index has already moved past the graphic that was not drawn,
                               // so one is taken off: stopping at graphic 5 leaves index at 6 and
                               // stores 5, and the next call starts with that graphic.
                               warmedUpTo = index - 1;
                               return false;
                           }
                           graphic->DrawUI(ui, shown);
                       }
                       return true;
                   });
    // A completed pass clears the count, so a later warm covers the whole tree again.
    if (!stopped) warmedUpTo = 0;
}

void Canvas::Draw(RenderContext& context) {
    screenSize = context.outputSize;
    ApplyLayout();
    context.Flush();
    detail::UIDrawContext ui(context, ScaleFactor());
    const detail::UINode root = IsRootCanvas() ? RootNode() : detail::NodeOf(Object(), detail::EWalkPurpose::Draw);
    if (context.preparing) {
        // Faded-out graphics of what is shown are rasterised at full strength, nothing drawn.
        detail::UIDrawContext rasterOnly(context, ScaleFactor(), true);
        detail::WalkUI(Object(), root, detail::EWalkPurpose::Draw,
                       [&rasterOnly](SceneObject& object, RectTransform&, const detail::UINode& node) {
                           // Visible objects are left to the second walk. True is returned either
                           // way, so that the children of a faded object are reached too.
                           if (node.alpha > 0.f) return true;
                           detail::UINode shown = node;
                           shown.alpha = 1.f;
                           for (UIGraphic* graphic : object.GetComponents<UIGraphic>())
                               if (graphic->Enabled()) graphic->DrawUI(rasterOnly, shown);
                           return true;
                       });
    }
    detail::WalkUI(Object(), root, detail::EWalkPurpose::Draw,
                   [&ui](SceneObject& object, RectTransform&, const detail::UINode& node) {
                       // Group alpha multiplies down, so nothing below a fully faded node could
                       // show and the branch is skipped.
                       if (node.alpha <= 0.f) return false;
                       if (node.clipped && (node.clip.width <= 0.f || node.clip.height <= 0.f)) return false;
                       ui.ApplyClip(node);
                       for (UIGraphic* graphic : object.GetComponents<UIGraphic>())
                           if (graphic->Enabled()) graphic->DrawUI(ui, node);
                       return true;
                   });
}

}  // namespace moo
