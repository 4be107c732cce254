/*
 * Keeps the properties that drawing reads in plain fields and the rest in short lists of number
 * and value. Names become numbers through one table shared by all materials, so a number found
 * once works on each of them.
 */
#include "platform/render/Material.h"

#include <algorithm>
#include <unordered_map>

namespace moo {

namespace {

// The properties our draw routines read have fixed numbers; others are numbered on first use.
enum EBuiltIn : int { MainColorId = 0, DissolvePowerId = 1, DissolveColorId = 2, FresnelColorId = 3, BuiltInCount };

// A template so that const and changeable lists each get their own kind of iterator. The search is
// linear, which suits a handful of entries.
template <class List>
auto FindIn(List& list, int id) {
    return std::find_if(list.begin(), list.end(), [id](const auto& p) { return p.first == id; });
}

}  // namespace

int Material::PropertyToID(std::string_view property) {
    // "_Color" is the tint's other common name.
    static std::unordered_map<std::string, int> ids{{"_MainColor", MainColorId},
                                                    {"_Color", MainColorId},
                                                    {"_DissolvePower", DissolvePowerId},
                                                    {"_DissolveColor", DissolveColorId},
                                                    {"_FresnelColor", FresnelColorId}};
    const std::string key(property);
    if (auto it = ids.find(key); it != ids.end()) return it->second;
    // The table starts with five names for four numbers, hence the 5: the first new name gets 4 +
    // 5 - 5 = 4, the next 5. Adding a built-in name or alias means changing that 5 too, or numbers
    // would collide or skip.
    const int id = BuiltInCount + static_cast<int>(ids.size()) - 5;
    ids.emplace(key, id);
    return id;
}

// Built-in numbers count as present even when never set, because their fields have defaults.
bool Material::HasProperty(int id) const {
    return id < BuiltInCount || FindIn(floats, id) != floats.end() || FindIn(colors, id) != colors.end();
}

// A property never set reads as 0, and so does one that was only set as a colour, since the two
// lists are separate.
float Material::GetFloat(int id) const {
    if (id == DissolvePowerId) return dissolvePower;
    auto it = FindIn(floats, id);
    return it == floats.end() ? 0.f : it->second;
}

void Material::SetFloat(int id, float value) {
    if (id == DissolvePowerId) {
        dissolvePower = value;
    } else if (auto it = FindIn(floats, id); it != floats.end()) {
        it->second = value;
    } else {
        floats.emplace_back(id, value);
    }
}

Color Material::GetColor(int id) const {
    switch (id) {
        case MainColorId:
            return mainColor;
        case DissolveColorId:
            return dissolveColor;
        case FresnelColorId:
            return fresnelColor;
        default:
            break;
    }
    // Unknown colours read as fully transparent, not white.
    auto it = FindIn(colors, id);
    return it == colors.end() ? Color::Clear() : it->second;
}

void Material::SetColor(int id, Color value) {
    switch (id) {
        case MainColorId:
            mainColor = value;
            return;
        case DissolveColorId:
            dissolveColor = value;
            return;
        case FresnelColorId:
            fresnelColor = value;
            return;
        default:
            break;
    }
    if (auto it = FindIn(colors, id); it != colors.end())
        it->second = value;
    else
        colors.emplace_back(id, value);
}

}  // namespace moo
