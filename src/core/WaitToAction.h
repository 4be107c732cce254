#pragma once
// For interface controls: runs scene-wired actions after a delay of scaled time.

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace moo {

class WaitToAction : public Component {
public:
    Action actions;
    float time = 0.f;

    void StartAction();

private:
    Routine CoStartAction();
};

}  // namespace moo
