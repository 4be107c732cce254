#pragma once
// The single owner of an input action set: it creates the set when created, enables it while
// switched on and disables it while switched off.

#include "core/Singleton.h"

#include <memory>

namespace moo {

template <class TManager, class TActions>
class BaseInputManager : public Singleton<TManager> {
public:
    /// The action set; null before creation.
    TActions* Controls() const { return controls.get(); }

protected:
    void Awake() override {
        Singleton<TManager>::Awake();
        controls = std::make_unique<TActions>();
    }
    void OnEnable() override {
        if (controls) controls->Enable();
    }
    void OnDisable() override {
        if (controls) controls->Disable();
    }

    std::unique_ptr<TActions> controls;
};

}  // namespace moo
