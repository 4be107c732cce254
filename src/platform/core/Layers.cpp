/*
 * Keeps one process-wide table of layer names, indexed by layer number, and answers lookups in
 * both directions from it. The table starts with the built-in names on first use, and renames and
 * resets change that same table.
 */
#include "platform/core/Layers.h"

#include "platform/core/Assert.h"

#include <array>

namespace moo {
namespace {

std::array<std::string, Layers::Count> BuiltInNames() {
    std::array<std::string, Layers::Count> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
}

std::array<std::string, Layers::Count>& Names() {
    static std::array<std::string, Layers::Count> names = BuiltInNames();
    return names;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    const auto& names = Names();
    // Unnamed layers are skipped, so an empty name finds none of them; of two layers sharing a
    // name, the lower index wins.
    for (int i = 0; i < Count; ++i)
        if (!names[static_cast<std::size_t>(i)].empty() && names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string empty;
    if (layer < 0 || layer >= Count) return empty;
    return Names()[static_cast<std::size_t>(layer)];
}

void Layers::ResetNames() { Names() = BuiltInNames(); }

void Layers::SetName(int layer, std::string name) {
    MOO_ASSERT(layer >= 0 && layer < Count, "layer {} (\"{}\") is not one of the {} layers", layer, name, Count);
    if (layer < 0 || layer >= Count) return;
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

unsigned Layers::Mask(std::initializer_list<std::string_view> names) {
    // Bit n stands for layer n: with the built-in names, "Default" and "UI" give 1 | 32 = 33.
    unsigned mask = 0;
    for (std::string_view n : names)
        if (const int layer = NameToLayer(n); layer >= 0) mask |= 1u << layer;
    return mask;
}

}  // namespace moo
