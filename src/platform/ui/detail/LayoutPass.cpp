#include "platform/ui/detail/LayoutPass.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"

namespace moo::detail {

namespace {

template <class Fn>
void ForActiveChildren(SceneObject& object, Fn&& fn) {
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        SceneObject* child = object.Child(i);
        if (child->IsAlive() && child->ActiveSelf()) fn(*child);
    }
}

void Fit(SceneObject& object) {
    ForActiveChildren(object, [](SceneObject& child) { Fit(child); });
    if (auto* fitter = object.GetComponent<ContentSizeFitter>(); fitter && fitter->Enabled()) fitter->Fit();
}

void Arrange(SceneObject& object) {
    if (auto* group = object.GetComponent<LayoutGroup>(); group && group->Enabled()) group->Arrange();
    ForActiveChildren(object, [](SceneObject& child) { Arrange(child); });
}

}  // namespace

void RunLayout(SceneObject& root) {
    if (!root.ActiveInHierarchy()) return;
    Fit(root);
    Arrange(root);
}

}  // namespace moo::detail
