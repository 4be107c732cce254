#pragma once
// One drop pattern: the coin kinds of a burst, in launch order.

#include <vector>

namespace moo {

struct DropElement {
    /// Indices into the drop pool's coin kinds.
    std::vector<int> coinTypeIndexes;
};

}  // namespace moo
