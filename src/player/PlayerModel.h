#pragma once
// Marks the root of a cow model template.

#include "platform/core/Component.h"

namespace moo {

class PlayerModel : public Component {};

}  // namespace moo
