/*
 * Walks a tree of scene objects twice, once to size and once to place. Fit handles the children
 * before the object itself, Arrange the object before its children, and the first walk must finish
 * before the second starts, because placing relies on final sizes.
 */
#include "platform/ui/detail/LayoutPass.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"

namespace moo::detail {

namespace {

template <class Fn>
void ForChildren(SceneObject& object, bool hiddenToo, Fn&& fn) {
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        SceneObject* child = object.Child(i);
        if (child->IsAlive() && (hiddenToo || child->ActiveSelf())) fn(*child);
    }
}

void Fit(SceneObject& object, bool hiddenToo) {
    ForChildren(object, hiddenToo, [hiddenToo](SceneObject& child) { Fit(child, hiddenToo); });
    if (auto* fitter = object.GetComponent<ContentSizeFitter>(); fitter && fitter->Enabled()) fitter->Fit();
}

void Arrange(SceneObject& object, bool hiddenToo) {
    if (auto* group = object.GetComponent<LayoutGroup>(); group && group->Enabled()) group->Arrange();
    ForChildren(object, hiddenToo, [hiddenToo](SceneObject& child) { Arrange(child, hiddenToo); });
}

}  // namespace

void RunLayout(SceneObject& root, bool hiddenToo) {
    // Ancestors are checked only here; below the root a child's own flag is enough, since the
    // walks don't enter inactive children.
    if (!hiddenToo && !root.ActiveInHierarchy()) return;
    Fit(root, hiddenToo);
    Arrange(root, hiddenToo);
}

}  // namespace moo::detail
