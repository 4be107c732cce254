#pragma once
// Children stacked left to right.

#include "platform/ui/LinearLayoutGroup.h"

namespace moo {

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

}  // namespace moo
