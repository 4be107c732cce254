/*
 * Makes a canvas of its own for the focus ring and adds the two components that work without a
 * pointer, the ring's driver and the navigation. The ring and its image come first because the
 * driver is given both.
 */
#include "scene/NavigationBuilder.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "scene/UIWidgets.h"
#include "ui/UIFocusRing.h"
#include "ui/UINavigation.h"

namespace moo {

using namespace UIWidgets;

void NavigationBuilder::Build(Scene& scene) {
    // Over the screens and their fades, under the save notice.
    SceneObject& canvas = NewCanvas(scene, "Focus Canvas", 35);
    RectTransform* ring = Box(canvas, "Focus Ring", {0.f, 0.f}, {0.f, 0.f}, {100.f, 100.f});
    UIImage* image = ring->Object().AddComponent<UIImage>([](UIImage& i) {
        i.sprite = "ui/focus_ring";
        i.type = UIImage::EType::Sliced;
        i.sliceBorder = 60.f;
        i.sliceScale = 0.8f;
        i.raycastTarget = false;
        // The ring starts undrawn, as nothing has the focus yet.
        i.SetEnabled(false);
    });
    canvas.AddComponent<UIFocusRing>([&](UIFocusRing& f) {
        f.canvas = canvas.GetComponent<Canvas>();
        f.ring = ring;
        f.image = image;
    });
    canvas.AddComponent<UINavigation>();
}

}  // namespace moo
