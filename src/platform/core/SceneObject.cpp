/*
 * Keeps the object tree: parent links, the lists that own the objects, and the activity an object
 * inherits from its ancestors. An attached object is owned by its parent's children list, or by
 * the scene's roots when it has no parent, and reparenting moves the pointer between those lists.
 * Both switching and moving an object can change its effective activity, and the scene is told
 * when that happens.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Scene.h"

#include <algorithm>

namespace moo {

SceneObject::SceneObject(Scene& owningScene, std::string objectName)
    : transform(*this), scene(&owningScene), name(std::move(objectName)) {}

SceneObject::~SceneObject() {
    // Children and components go with their object; mark them so handles read empty at once.
    MarkDestroyed();
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent)
        if (!o->activeSelf) return false;
    return true;
}

// Compares effective activity before and after the flag changes, so switching a child under an
// inactive parent stores the flag but notifies nobody.
void SceneObject::SetActive(bool value) {
    if (activeSelf == value) return;
    const bool was = ActiveInHierarchy();
    activeSelf = value;
    const bool now = ActiveInHierarchy();
    if (was != now && IsAlive()) scene->OnActivityChanged(*this, now);
}

void SceneObject::SetLayerRecursively(int value) {
    ForEachInSubtree([value](SceneObject& o) { o.layer = value; });
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = parent; o != nullptr; o = o->parent)
        if (o == &ancestor) return true;
    return false;
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
    // Refusing itself or a descendant as the new parent keeps the tree free of cycles, on which
    // the walks up the parent chain would never end.
    if (newParent == parent || newParent == this || (newParent && newParent->IsChildOf(*this))) return;
    const Vector3 position = transform.Position();
    const Quaternion rotation = transform.Rotation();
    const Vector3 scale = transform.LossyScale();
    const bool wasActive = ActiveInHierarchy();

    auto& from = parent ? parent->children : scene->roots;
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    if (it == from.end()) return;
    // Ownership must leave the list before the erase, or erasing the slot would destroy this
    // object.
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);
    parent = newParent;
    (newParent ? newParent->children : scene->roots).push_back(std::move(self));

    if (worldPositionStays) {
        transform.SetPosition(position);
        transform.SetRotation(rotation);
        const Vector3 parentScale = newParent ? newParent->transform.LossyScale() : Vector3::One();
        // World scale 6 under a parent scale of 2 gives local 3; under a zero parent scale the
        // world value is kept, avoiding a division by zero.
        auto div = [](float a, float b) { return b == 0.f ? a : a / b; };
        transform.SetLocalScale(
            {div(scale.x, parentScale.x), div(scale.y, parentScale.y), div(scale.z, parentScale.z)});
    }
    const bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive && IsAlive()) scene->OnActivityChanged(*this, nowActive);
}

// For "Model/Weapon" each living child named Model is searched for Weapon, so a first Model
// without one does not hide a second that has it.
SceneObject* SceneObject::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& child : children) {
        if (!child->IsAlive() || child->name != head) continue;
        if (slash == std::string_view::npos) return child.get();
        if (SceneObject* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

SceneObject* SceneObject::CreateChild(std::string childName) { return scene->CreateObject(std::move(childName), this); }

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    // The owner is set before the scene hears of the component, because its GetComponent calls go
    // through that pointer.
    ref.ownerObject = this;
    components.push_back(std::move(component));
    scene->OnComponentAttached(ref);
}

}  // namespace moo
