#pragma once
// A reference the scene must set: a weak handle that enrols with the component holding it, so that
// the scene check walks every one and names each left empty, instead of a list kept by hand.
//
//     Required<UIManager> uiManager{this, "uiManager"};

#include "platform/core/Handle.h"

#include <vector>

namespace moo {

class Component;

class RequiredReference {
public:
    RequiredReference(const RequiredReference&) = delete;
    RequiredReference& operator=(const RequiredReference&) = delete;
    /// Members of the component they enrolled with, they go with it: nothing to take off.
    virtual ~RequiredReference() = default;

    virtual bool IsSet() const = 0;
    const char* FieldName() const { return field; }

    /// The required references of a component, in the order it declares them.
    static const std::vector<const RequiredReference*>& Of(const Component& owner);

protected:
    RequiredReference(Component& owner, const char* fieldName);

private:
    const char* field;
};

template <class T>
class Required : public RequiredReference {
public:
    Required(Component* owner, const char* fieldName) : RequiredReference(*owner, fieldName) {}

    Required& operator=(const Handle<T>& target) {
        handle = target;
        return *this;
    }
    Required& operator=(T* target) { return *this = Handle<T>(target); }

    T* Get() const { return handle.Get(); }
    T* operator->() const { return handle.Get(); }
    T& operator*() const { return *handle.Get(); }
    explicit operator bool() const { return static_cast<bool>(handle); }
    bool IsSet() const override { return static_cast<bool>(handle); }

private:
    Handle<T> handle;
};

}  // namespace moo
