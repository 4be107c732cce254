#pragma once
// A scene object: name, tag, layer, activity, a transform, children and components.
// It is active in the scene only when it and all its parents are active.

#include "platform/core/Assert.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace moo {

class Scene;

class SceneObject : public Trackable {
public:
    Transform transform;

    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(std::string_view value) const { return tag == value; }
    int Layer() const { return layer; }
    void SetLayer(int value) {
        MOO_ASSERT(value >= 0 && value < 32, "'{}': layer {} is not one of the 32 layers", Name(), value);
        layer = value;
    }
    /// Sets the layer of this object and all its descendants.
    void SetLayerRecursively(int value);

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool value);

    SceneObject* Parent() const { return parent; }
    /// Moves the object under a new parent (nullptr: the scene root), keeping its world pose by default.
    void SetParent(SceneObject* newParent, bool worldPositionStays = true);
    bool IsChildOf(const SceneObject& ancestor) const;
    std::size_t ChildCount() const { return children.size(); }
    SceneObject* Child(std::size_t index) const { return children.at(index).get(); }
    /// A descendant by path of names ("Model/Weapon"), or nullptr.
    SceneObject* Find(std::string_view path) const;
    SceneObject* CreateChild(std::string childName);

    template <class T>
    requires std::is_base_of_v<Component, T> T* AddComponent(const std::function<void(T&)>& configure = {}) {
        MOO_ASSERT(IsAlive(), "'{}': a component is added to a destroyed object", Name());
        auto component = std::make_unique<T>();
        T* raw = component.get();
        // Configured values are set before Awake, as a template would.
        if (configure) configure(*raw);
        raw->hooks = Component::HooksOf<T>();
        Attach(std::move(component));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// This object first, then descendants depth-first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children)
            if (child->IsAlive())
                if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    /// This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o != nullptr; o = o->parent)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    Scene& GetScene() const { return *scene; }

private:
    friend class Scene;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (const auto& child : children)
            if (child->IsAlive()) child->CollectInChildren(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> component);
    /// This object, then its descendants depth-first. By index: a visit may add children.
    template <class Visit>
    void ForEachInSubtree(const Visit& visit) {
        visit(*this);
        for (std::size_t i = 0; i < children.size(); ++i) children[i]->ForEachInSubtree(visit);
    }

    Scene* scene;
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    bool freeing = false;  // a root the scene is about to free
    SceneObject* parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children;
    std::vector<std::unique_ptr<Component>> components;
};

template <class T>
T* Component::GetComponent() const {
    return ownerObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return ownerObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return ownerObject->GetComponentInParent<T>();
}

}  // namespace moo
