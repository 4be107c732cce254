/*
 * Keeps one list for the whole program, in which a class name and a field name lead to a function
 * that finds that float on a given object. Add fills the list, Find and Fields scan it, and after
 * Clear every lookup comes back empty until fields are added again.
 */
#include "tools/TunableRegistry.h"

#include <algorithm>

namespace moo {
namespace {

struct Entry {
    std::string componentClass;
    std::string field;
    std::function<float*(SceneObject&)> resolve;
};

// Built on the first call, so a registration during static initialisation already finds it.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

void TunableRegistry::Add(std::string componentClass, std::string field, Resolve resolve) {
    auto& entries = Entries();
    // Registering again (a second scene build) replaces the entry.
    std::erase_if(entries, [&](const Entry& e) { return e.componentClass == componentClass && e.field == field; });
    // A replaced entry moves to the end, which also changes its place in Fields.
    entries.push_back({std::move(componentClass), std::move(field), std::move(resolve)});
}

// The pointer leads into the component itself, so it must not be used after the component is gone.
float* TunableRegistry::Find(SceneObject& owner, std::string_view componentClass, std::string_view field) {
    for (const Entry& e : Entries())
        if (e.componentClass == componentClass && e.field == field) return e.resolve(owner);
    return nullptr;
}

void TunableRegistry::Clear() { Entries().clear(); }

std::vector<std::string> TunableRegistry::Fields(std::string_view componentClass) {
    std::vector<std::string> fields;
    for (const Entry& e : Entries())
        if (e.componentClass == componentClass) fields.push_back(e.field);
    return fields;
}

}  // namespace moo
