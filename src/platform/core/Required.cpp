/*
 * Adds each reference to its owner's list as it is constructed, so the list follows construction
 * order and holds raw pointers.
 */
#include "platform/core/Required.h"

#include "platform/core/Component.h"

namespace moo {

RequiredReference::RequiredReference(Component& owner, const char* fieldName) : field(fieldName) {
    owner.requiredReferences.push_back(this);
}

const std::vector<const RequiredReference*>& RequiredReference::Of(const Component& owner) {
    return owner.requiredReferences;
}

}  // namespace moo
