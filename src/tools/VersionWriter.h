#pragma once
// Writes "v" and the build's version into the text on its object when created.

#include "platform/core/Component.h"

namespace moo {

class VersionWriter : public Component {
protected:
    void Awake() override;
};

}  // namespace moo
