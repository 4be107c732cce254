/*
 * Works out where UI objects lie on screen by passing a node down from parent to child. NodeFor
 * places one object in its parent's node, and ChildBase adds the object's mask before the result
 * goes to its children. WalkUI does this depth first for a whole tree, while NodeOf climbs from
 * one object to the top and repeats the same steps back down, so both agree on an object's node
 * for the same purpose.
 */
#include "platform/ui/detail/UITree.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIRectMask.h"

#include <iterator>
#include <vector>

namespace moo::detail {

UINode NodeFor(SceneObject& object, RectTransform& rect, const UINode& parent, EWalkPurpose purpose) {
    // Starting from a copy hands down the clip, alpha and flags; the box, mapping and angle are
    // replaced below.
    UINode node = parent;
    node.layout = rect.PlaceIn(parent.layout);
    const Vector2 pivotPoint{node.layout.x + rect.pivot.x * node.layout.width,
                             node.layout.y + rect.pivot.y * node.layout.height};
    const Vector3 local = object.transform.LocalScale();
    Vector2 scale{local.x, local.y};
    // The feedback scale affects drawing only, so the area that hit tests use stays put while it
    // plays.
    if (purpose == EWalkPurpose::Draw) scale *= rect.FeedbackScale();
    // Scaling moves the mapping and leaves layout alone, so children are laid out in the unscaled
    // box and still appear scaled. From an identity mapping, a scale of 2 about x = 50 keeps 50 in
    // place and sends 60 to 70.
    node.toScreen = parent.toScreen.ScaledAbout(pivotPoint, scale);
    node.screen = node.toScreen.Apply(node.layout);
    node.pivotScreen = node.toScreen.Apply(pivotPoint);
    node.angle = parent.angle + object.transform.LocalEulerAngles().z;
    if (const auto* group = object.GetComponent<CanvasGroup>(); group && group->Enabled()) {
        // Nested groups multiply: 0.5 inside 0.5 gives 0.25. The flags can only be switched off on
        // the way down, never back on.
        node.alpha *= Mathf::Clamp01(group->alpha);
        node.interactable = node.interactable && group->interactable;
        node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
    }
    return node;
}

UINode ChildBase(SceneObject& object, const UINode& node) {
    UINode base = node;
    if (const auto* mask = object.GetComponent<UIRectMask>(); mask && mask->Enabled()) {
        // A mask limits its children and not the object itself, and a nested mask can only narrow
        // the clip from above.
        base.clip = node.clipped ? UIRect::Intersect(node.clip, node.screen) : node.screen;
        base.clipped = true;
    }
    return base;
}

namespace {

void Descend(SceneObject& object, const UINode& node, EWalkPurpose purpose, const UIVisitor& visit) {
    const UINode base = ChildBase(object, node);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        SceneObject* child = object.Child(i);
        if (!child->IsAlive()) continue;
        if (purpose != EWalkPurpose::Warm && (!child->ActiveSelf() || child->GetComponent<Canvas>() != nullptr))
            continue;
        auto* rect = child->GetComponent<RectTransform>();
        // A child without a box ends its branch, even if objects further down have one.
        if (rect == nullptr) continue;
        const UINode childNode = NodeFor(*child, *rect, base, purpose);
        if (visit(*child, *rect, childNode)) Descend(*child, childNode, purpose, visit);
    }
}

}  // namespace

UINode NodeOf(SceneObject& object, EWalkPurpose purpose) {
    // The chain from the object up to the root canvas, or to the last object with a box.
    std::vector<SceneObject*> chain;
    for (SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        if (o->GetComponent<RectTransform>() == nullptr) break;
        chain.push_back(o);
        if (const auto* canvas = o->GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) break;
    }
    // An object without a RectTransform gets a default node with an empty chain behind it.
    if (chain.empty()) return {};
    SceneObject* top = chain.back();
    const auto* canvas = top->GetComponent<Canvas>();
    // A canvas at the top supplies its node ready made, as in WalkUI; any other top object still
    // has to be placed in the default root.
    UINode node = canvas ? canvas->RootNode() : Canvas::DefaultRootNode();
    if (canvas == nullptr) node = NodeFor(*top, *top->GetComponent<RectTransform>(), node, purpose);
    // The chain was collected upwards, so it is read in reverse, and std::prev(it) is the parent.
    // For button, panel, canvas, the panel is placed first and the button then inside it.
    for (auto it = std::next(chain.rbegin()); it != chain.rend(); ++it) {
        node = NodeFor(**it, *(*it)->GetComponent<RectTransform>(), ChildBase(*(*std::prev(it)), node), purpose);
    }
    return node;
}

void WalkUI(SceneObject& root, const UINode& rootNode, EWalkPurpose purpose, const UIVisitor& visit) {
    auto* rect = root.GetComponent<RectTransform>();
    if (rect == nullptr) return;
    if (visit(root, *rect, rootNode)) Descend(root, rootNode, purpose, visit);
}

}  // namespace moo::detail
