#pragma once
// The 32 named physics layers. The scene names the ones it uses; physics keeps the matrix.

#include <initializer_list>
#include <string>
#include <string_view>

namespace moo {

class Layers {
public:
    static constexpr int Count = 32;
    static constexpr int Default = 0;

    /// The layer with this name, or -1.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    static void SetName(int layer, std::string name);
    /// Only the built-in names, as at start-up.
    static void ResetNames();
    /// A mask of the named layers; unknown names add nothing.
    static unsigned Mask(std::initializer_list<std::string_view> names);
};

}  // namespace moo
