/*
 * Sets the object's box to the preferred size of the layout group beside it, on the chosen axes;
 * without a box or an enabled group it changes nothing.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace moo {

void ContentSizeFitter::Fit() {
    auto* rect = GetComponent<RectTransform>();
    const auto* group = GetComponent<LayoutGroup>();
    if (rect == nullptr || group == nullptr || !group->Enabled()) return;
    const Vector2 preferred = group->PreferredSize();
    Vector2 size = rect->Size();
    if (fitWidth) size.x = preferred.x;
    if (fitHeight) size.y = preferred.y;
    rect->SetSize(size);
}

}  // namespace moo
