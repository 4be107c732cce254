#pragma once
// One global access point per manager type. The slot is claimed at creation; a slot whose object
// has been destroyed counts as empty, so after a scene reload the new object claims it.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace moo {

template <class T>
class Singleton : public Component {
public:
    static T* Instance() { return Slot().Get(); }

protected:
    void Awake() override {
        if (!Slot()) Slot() = Handle<T>(static_cast<T*>(this));
    }

private:
    static Handle<T>& Slot() {
        static Handle<T> slot;
        return slot;
    }
};

}  // namespace moo
