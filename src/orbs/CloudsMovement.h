#pragma once
// A slow side-to-side drift on real time, so clouds keep moving during pause.

#include "platform/core/Component.h"

namespace moo {

class CloudsMovement : public Component {
public:
    float speed = 0.5f;
    float ampitude = 0.5f;

protected:
    void Update() override;
};

}  // namespace moo
