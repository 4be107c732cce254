#include "scene/SaveNoticeBuilder.h"

#include "economy/SaveRetry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIText.h"
#include "scene/UIWidgets.h"
#include "ui/UISaveNotice.h"

namespace moo {

using namespace UIWidgets;

void SaveNoticeBuilder::Build(Scene& scene, SceneObject& managerObject) {
    managerObject.AddComponent<SaveRetry>();
    SceneObject& canvas = NewCanvas(scene, "Save Notice Canvas", 40);
    // A slim plate on the grass below the cow: it tells, and hides nothing that play needs.
    RectTransform* plate = Card(canvas, "Save Notice", {0.5f, 0.f}, {0.f, 44.f}, {1040.f, 80.f}, true);
    UIText* text = Label(plate->Object(), 32.f, {0.5f, 0.5f}, {0.f, 0.f}, {990.f, 60.f});
    text->color = Cream;
    canvas.AddComponent<UISaveNotice>([&](UISaveNotice& n) {
        n.text = text;
        n.plate = &plate->Object();
    });
}

}  // namespace moo
