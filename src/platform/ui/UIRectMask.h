#pragma once
// Clips the drawing and the hit tests of an object's children to the object's box
// (a scrolling list's viewport).

#include "platform/core/Component.h"

namespace moo {

class UIRectMask : public Component {};

}  // namespace moo
