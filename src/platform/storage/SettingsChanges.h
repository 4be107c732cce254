#pragma once
// Changes to the stored settings, applied in order: first clearing everything when cleared, then the
// deletions and the values set. They travel from the game thread to the save thread, and into a save
// journal when they must reach the disk together with save records.

#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <string>
#include <variant>

struct sqlite3;

namespace moo {

struct SettingsChanges {
    using Value = std::variant<int, float, std::string>;

    bool cleared = false;
    std::set<std::string, std::less<>> deleted;
    std::map<std::string, Value, std::less<>> set;

    bool Empty() const { return !cleared && deleted.empty() && set.empty(); }
    /// Folds newer changes in after these.
    void Add(SettingsChanges newer);

    nlohmann::json ToJson() const;
    /// False when doc is not the form ToJson writes.
    static bool FromJson(const nlohmann::json& doc, SettingsChanges& changes);

    /// Writes them in one transaction into the settings table of db; returns the SQLite result code.
    int WriteTo(sqlite3* db) const;
};

}  // namespace moo
