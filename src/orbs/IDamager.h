#pragma once
// Everything whose touch kills the player; the cow dissolves in its colour.

#include "platform/core/Math.h"

namespace moo {

class IDamager {
public:
    virtual Color GetDamageColor() const = 0;

protected:
    ~IDamager() = default;
};

}  // namespace moo
