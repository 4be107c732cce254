#pragma once
// Goals that unlock skins, fed by every counter change.

#include "core/Singleton.h"

namespace moo {

class UnlockSystem : public Singleton<UnlockSystem> {};

}  // namespace moo
