#pragma once
// Shows the number of extra lives.

#include "platform/core/Component.h"

namespace moo {

class UIExtraLivesCounter : public Component {
public:
    void UpdateCounter(int value) { shownValue = value; }
    int ShownValue() const { return shownValue; }

private:
    int shownValue = 0;
};

}  // namespace moo
