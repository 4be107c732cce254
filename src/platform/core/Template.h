#pragma once
// A template is a named factory that builds an object hierarchy with its configured values.
// Templates are shared, comparable values: copies compare equal.

#include "platform/core/Math.h"

#include <functional>
#include <memory>
#include <string>

namespace moo {

class SceneObject;

class Template {
public:
    using Builder = std::function<void(SceneObject& root)>;

    Template() = default;
    Template(std::string name, Builder build, Vector3 position = {}, Quaternion rotation = {});

    explicit operator bool() const { return static_cast<bool>(definition); }
    bool operator==(const Template& other) const { return definition == other.definition; }

    const std::string& Name() const;
    Vector3 Position() const;
    Quaternion Rotation() const;
    /// Fills an empty root object (named and posed already) with the template's content.
    void Build(SceneObject& root) const;

private:
    struct Definition {
        std::string name;
        Builder build;
        Vector3 position;
        Quaternion rotation;
    };
    std::shared_ptr<const Definition> definition;
};

}  // namespace moo
