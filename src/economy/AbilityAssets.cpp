/*
 * Turns folders of JSON files into lists of ability assets and hands out pointers into them.
 * ReadFolder parses the files, ReadBase fills the fields weapons and cows share, and each loader
 * adds its own curves. Weapons and Cows keep one list each for the whole run, so every caller sees
 * the same objects and a level changed through one pointer shows everywhere. Loading leaves the
 * levels at 0; the stored ones come from SetStartLevel.
 */
#include "economy/AbilityAssets.h"

#include "platform/core/ContentFields.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/TextFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

namespace moo {
namespace {

using nlohmann::json;

/// Every JSON file of a folder, in name order, parsed; files that are not objects are logged and skipped.
std::vector<std::pair<std::string, json>> ReadFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    const auto files = JsonFilesIn(folder, ec);
    if (ec) Log::Error("{}: cannot be listed ({}); no ability assets", folder.string(), ec.message());
    std::vector<std::pair<std::string, json>> read;
    for (const auto& file : files) {
        const std::optional<std::string> text = ReadTextFile(file);
        if (!text) continue;
        std::string why;
        std::optional<json> parsed = ContentFields::ParseObject(*text, why);
        if (!parsed) {
            Log::Error("{}: {}; the asset is left out", file.string(), why);
            continue;
        }
        // The stem becomes assetName and so part of the settings keys: "Laser.json" gives
        // "Weapon_Laser" and "Ability_Laser". Renaming a file therefore cuts the asset off from
        // its saved levels.
        read.emplace_back(file.stem().string(), std::move(*parsed));
    }
    return read;
}

ContentFields Fields(const json& value, const std::string& file) {
    // The callback holds its own copy of the file label, because callers pass a temporary string
    // that is gone once this function returns.
    return ContentFields(value, "", [file](const std::string& path, const std::string& why) {
        Log::Error("{}: {}: {}", file, path, why);
    });
}

void ReadBase(ContentFields& f, const std::string& name, AbilitiesComponent& a) {
    a.assetName = name;
    a.skinName = f.String("skinName", name);
    const std::string description = f.String("description", "Ability_NoneID");
    // An unknown identifier is reported and the field keeps Ability_NoneID. A missing one takes
    // that same name as its default.
    if (const auto id = WordIDFromName(description))
        a.description = *id;
    else
        f.Report("description \"" + description + "\" is not a text identifier");
    // With a maximum of 0 the track cannot be upgraded: level 0 already counts as the maximum, so
    // the next price is 0 and a raise returns false.
    a.maxWeaponLevel = f.Int("maxWeaponLevel", 0, 0, 1000);
    a.weaponUpFreeCost = f.CurveOf("weaponUpFreeCost", {});
    a.weaponUpPremiumCost = f.CurveOf("weaponUpPremiumCost", {});
    a.damage = f.CurveOf("damage", {});
    a.maxAbilityLevel = f.Int("maxAbilityLevel", 0, 0, 1000);
    a.abilityUpFreeCost = f.CurveOf("abilityUpFreeCost", {});
    a.abilityUpPremiumCost = f.CurveOf("abilityUpPremiumCost", {});
}

template <class T>
T* Named(const std::vector<std::unique_ptr<T>>& list, std::string_view name, const char* folder) {
    // The match is exact, including case. The pointer stays owned by the list, so callers must not
    // delete it.
    for (const auto& asset : list)
        if (asset->assetName == name) return asset.get();
    Log::Error("{}: no ability asset named \"{}\"", folder, name);
    return nullptr;
}

}  // namespace

std::vector<std::unique_ptr<WeaponAbilitiesComponent>> AbilityAssets::LoadWeapons(const std::filesystem::path& folder) {
    std::vector<std::unique_ptr<WeaponAbilitiesComponent>> list;
    for (const auto& [name, doc] : ReadFolder(folder)) {
        ContentFields f = Fields(doc, folder.filename().string() + "/" + name + ".json");
        auto a = std::make_unique<WeaponAbilitiesComponent>();
        ReadBase(f, name, *a);
        a->waDamage = f.CurveOf("waDamage", {});
        a->waSpeed = f.CurveOf("waSpeed", {});
        a->waCoins = f.CurveOf("waCoins", {});
        a->waPiercingRatio = f.CurveOf("waPiercingRatio", {});
        a->waUfoDamage = f.CurveOf("waUfoDamage", {});
        a->waOrbBonusDamage = f.CurveOf("waOrbBonusDamage", {});
        a->waDamageBySpeed = f.CurveOf("waDamageBySpeed", {});
        a->waDropBonus = f.CurveOf("waDropBonus", {});
        a->waExplosionRatio = f.CurveOf("waExplosionRatio", {});
        a->waExplosionRadius = f.CurveOf("waExplosionRadius", {});
        // Comes after the last field is read, so a curve added to this asset type has to be read
        // above this line.
        f.ReportUnknown();
        list.push_back(std::move(a));
    }
    return list;
}

std::vector<std::unique_ptr<CowAbilitiesComponent>> AbilityAssets::LoadCows(const std::filesystem::path& folder) {
    std::vector<std::unique_ptr<CowAbilitiesComponent>> list;
    for (const auto& [name, doc] : ReadFolder(folder)) {
        ContentFields f = Fields(doc, folder.filename().string() + "/" + name + ".json");
        auto a = std::make_unique<CowAbilitiesComponent>();
        ReadBase(f, name, *a);
        a->caSpeed = f.CurveOf("caSpeed", {});
        a->caCoins = f.CurveOf("caCoins", {});
        a->caOrbBonusDamage = f.CurveOf("caOrbBonusDamage", {});
        a->caExplosionRadius = f.CurveOf("caExplosionRadius", {});
        a->caGemsChest = f.CurveOf("caGemsChest", {});
        a->caDropBonus = f.CurveOf("caDropBonus", {});
        f.ReportUnknown();
        list.push_back(std::move(a));
    }
    return list;
}

const std::vector<std::unique_ptr<WeaponAbilitiesComponent>>& AbilityAssets::Weapons() {
    // Loaded on the first call and kept until the program ends, which keeps the pointers from
    // Weapon valid. Later edits to the files are not picked up.
    static const auto weapons = LoadWeapons(Paths::Content("Abilities"));
    return weapons;
}

const std::vector<std::unique_ptr<CowAbilitiesComponent>>& AbilityAssets::Cows() {
    static const auto cows = LoadCows(Paths::Content("CowAbilities"));
    return cows;
}

void AbilityAssets::ResetLevels() {
    // Sets the fields directly, since ResetSave would also write 0 over the stored levels.
    const auto reset = [](AbilitiesComponent& asset) { asset.weaponLevel = asset.abilityLevel = 0; };
    for (const auto& weapon : Weapons()) reset(*weapon);
    for (const auto& cow : Cows()) reset(*cow);
}

WeaponAbilitiesComponent* AbilityAssets::Weapon(std::string_view name) { return Named(Weapons(), name, "Abilities"); }

CowAbilitiesComponent* AbilityAssets::Cow(std::string_view name) { return Named(Cows(), name, "CowAbilities"); }

}  // namespace moo
