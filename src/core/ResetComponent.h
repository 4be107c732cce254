#pragma once
// A component holding per-level state; the game manager resets all of them together.

#include "platform/core/Component.h"

namespace moo {

class ResetComponent : public Component {
public:
    virtual void Reset() = 0;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace moo
