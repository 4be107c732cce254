/*
 * Turns the skins file into three lists of plain records, and makes sure that each list has at
 * least one entry. Load reads and parses the text, Read fills one record per JSON object, and
 * problems go to the log while loading carries on. Shared keeps one loaded copy for the whole run.
 */
#include "economy/SkinsTuning.h"

#include "platform/core/ContentFields.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/TextFile.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace moo {
namespace {

using nlohmann::json;

// The position in the table is cast to the enum, so the names must stay in the order of the enum's
// values. The match is exact: "rare" is reported and becomes Common.
ESkinRarity RarityOf(ContentFields& f) {
    const std::string name = f.String("rarity", "Common");
    const char* names[] = {"Common", "Rare", "Epic", "Legendary"};
    for (int i = 0; i < 4; ++i)
        if (name == names[i]) return static_cast<ESkinRarity>(i);
    f.Report("rarity \"" + name + "\" is not Common, Rare, Epic or Legendary; Common is used");
    return ESkinRarity::Common;
}

// Each record starts with its built-in values, and each read passes the current one as the
// fallback. ReportUnknown stays last, after the fields of the entry have been asked for.
void Read(ContentFields& root, SkinsTuning& out) {
    for (ContentFields& f : root.Objects("cows")) {
        CowSkinTuning c;
        c.name = f.String("name", c.name);
        c.art = f.String("art", c.art);
        c.tint = f.Colour("tint", c.tint);
        c.weapons = f.Int("weapons", c.weapons, 1, 2);
        c.rarity = RarityOf(f);
        c.ability = f.String("ability", c.ability);
        f.ReportUnknown();
        out.cows.push_back(c);
    }
    for (ContentFields& f : root.Objects("weapons")) {
        WeaponSkinTuning w;
        w.name = f.String("name", w.name);
        w.art = f.String("art", w.art);
        w.projectile = f.String("projectile", w.projectile);
        w.flash = f.Colour("flash", w.flash);
        w.rarity = RarityOf(f);
        w.ability = f.String("ability", w.ability);
        f.ReportUnknown();
        out.weapons.push_back(w);
    }
    for (ContentFields& f : root.Objects("backgrounds")) {
        BackgroundSkinTuning b;
        b.name = f.String("name", b.name);
        b.art = f.String("art", b.art);
        b.light = f.Colour("light", b.light);
        b.ui = f.Colour("ui", b.ui);
        b.menu = f.Colour("menu", b.menu);
        b.upperFiller = f.Colour("upperFiller", b.upperFiller);
        b.lowerFiller = f.Colour("lowerFiller", b.lowerFiller);
        // The built-in clouds 0, 1 and 2 are dropped first, so an entry without a "clouds" array
        // shows none. From [2, -1, 1.5] only 2 is kept.
        b.clouds.clear();
        if (const json* clouds = f.Find("clouds"); clouds && clouds->is_array()) {
            for (const json& index : *clouds)
                if (index.is_number_integer() && index.get<int>() >= 0) b.clouds.push_back(index.get<int>());
        }
        b.dome = f.Colour("dome", b.dome);
        b.shield = f.Colour("shield", b.shield);
        b.electricity = f.Colour("electricity", b.electricity);
        b.spawnLight = f.Colour("spawnLight", b.spawnLight);
        f.ReportUnknown();
        out.backgrounds.push_back(b);
    }
    root.ReportUnknown();
}

}  // namespace

// Text that cannot be read skips the parsing without a log line here, while text that does not
// parse is logged. Both end with the built-in entries below.
SkinsTuning SkinsTuning::Load(const std::filesystem::path& file) {
    SkinsTuning tuning;
    if (const std::optional<std::string> text = ReadTextFile(file)) {
        std::string unreadable;
        const std::optional<json> object = ContentFields::ParseObject(*text, unreadable);
        if (!object) {
            Log::Error("{}: {}; the built-in skins are used", file.string(), unreadable);
        } else {
            const json& parsed = *object;
            const std::string name = file.filename().string();
            ContentFields root(parsed, "", [name](const std::string& path, const std::string& why) {
                Log::Error("{}: {}: {}", name, path, why);
            });
            Read(root, tuning);
        }
    }
    // Each list is filled on its own: a file with cows but no weapons keeps its cows and gets the
    // one default weapon.
    if (tuning.cows.empty()) tuning.cows.emplace_back();
    if (tuning.weapons.empty()) tuning.weapons.emplace_back();
    if (tuning.backgrounds.empty()) tuning.backgrounds.emplace_back();
    return tuning;
}

// The file is read on the first call only; changes made to it later show after a restart.
const SkinsTuning& SkinsTuning::Shared() {
    static const SkinsTuning shared = Load(Paths::Content("economy/skins.json"));
    return shared;
}

}  // namespace moo
