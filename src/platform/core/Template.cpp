/*
 * Reads a shared, immutable definition and runs its builder on a root the caller supplies; without
 * a definition the name is empty, the pose is default and building does nothing.
 */
#include "platform/core/Template.h"

#include "platform/core/SceneObject.h"

namespace moo {

Template::Template(std::string name, Builder build, Vector3 position, Quaternion rotation)
    : definition(
          std::make_shared<const Definition>(Definition{std::move(name), std::move(build), position, rotation})) {}

const std::string& Template::Name() const {
    // Static because a reference is returned and must outlive the call.
    static const std::string empty;
    return definition ? definition->name : empty;
}

Vector3 Template::Position() const { return definition ? definition->position : Vector3{}; }
Quaternion Template::Rotation() const { return definition ? definition->rotation : Quaternion{}; }

void Template::Build(SceneObject& root) const {
    if (definition && definition->build) definition->build(root);
}

}  // namespace moo
