#pragma once
// Children stacked top to bottom.

#include "platform/ui/LinearLayoutGroup.h"

namespace moo {

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

}  // namespace moo
