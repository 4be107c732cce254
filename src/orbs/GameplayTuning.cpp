/*
 * Builds the gameplay tuning from orbs.json, spawners.json and bosses.json in one folder. Load
 * starts from the built-in values, and the Read functions overwrite them field by field, each
 * passing the value already there as the default. Once the files are read, CompleteDefaults fills
 * the lists that stayed empty, and ResolveKinds then checks every spawner's orb kinds against the
 * finished table. That order matters, because kinds refer to templates by name and spawners refer
 * to kinds by name. Problems in the content are logged and loading goes on.
 */
#include "orbs/GameplayTuning.h"

#include "platform/core/ContentFields.h"
#include "platform/core/Log.h"
#include "platform/core/TextFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string_view>

namespace moo {
namespace {

using nlohmann::json;

// Hit points, weights and spawn chances become ints or feed sums: their curves stay far inside an int.
constexpr float MaxHp = 1e9f;
constexpr float MaxWeight = 1e6f;
// Even 2000 kinds at this ceiling would sum to 2e9, still below the largest 32-bit int,
// 2147483647.
constexpr float MaxProbability = 1e6f;
constexpr float MaxSpawnForce = 100.f;
// Tried with autoplayed levels: below or above these a saucer never spawns, and its level never ends.
constexpr float MinSaucerHeight = 2.5f;
constexpr float MaxSaucerHeight = 5.5f;

/// A reader of one content file: every bad field is logged with the file and its path and keeps
/// its default; keys nobody asked for are logged as likely misspellings.
ContentFields Fields(const json& value, const std::string& file) {
    // The file name is captured by copy: Load passes a temporary string that is gone by the time
    // the fields are read.
    return ContentFields(value, "", [file](const std::string& path, const std::string& why) {
        Log::Error("{}: {}: {}", file, path, why);
    });
}

/// The parsed file, or null (logged) when it is missing or not JSON.
std::optional<json> ReadFile(const std::filesystem::path& path) {
    const std::optional<std::string> text = ReadTextFile(path);
    if (!text) {
        Log::Error("{}: cannot be read; the built-in defaults are used", path.string());
        return std::nullopt;
    }
    // Receives the parser's explanation, which is the only thing that tells a malformed file from
    // an unreadable one; the caller gets none for both.
    std::string why;
    std::optional<json> parsed = ContentFields::ParseObject(*text, why);
    if (!parsed) Log::Error("{}: {}; the built-in defaults are used", path.string(), why);
    return parsed;
}

// Matches the whole name, case included, so "coinpack" is unknown. The result is reported through
// known, which callers test instead of comparing the type with Null.
BonusManager::EBonusType BonusTypeOf(const std::string& name, bool& known) {
    using E = BonusManager::EBonusType;
    static const std::pair<const char*, E> names[] = {{"CoinPack", E::CoinPack},
                                                      {"Piercing", E::Piercing},
                                                      {"Invincibility", E::Invincibility},
                                                      {"Companion", E::Companion}};
    for (const auto& [text, type] : names)
        if (name == text) {
            known = true;
            return type;
        }
    known = false;
    return E::Null;
}

void ReadPhysics(ContentFields f, OrbPhysicsTuning& out) {
    out.gravityScale = f.Number("gravityScale", out.gravityScale, 0.f, 10.f);
    out.mass = f.Number("mass", out.mass, 0.01f, 100.f);
    out.bounciness = f.Number("bounciness", out.bounciness, 0.f, 1.f);
    out.friction = f.Number("friction", out.friction, 0.f, 1.f);
    // Has to follow the last read, since a key counts as unknown until it has been asked for.
    f.ReportUnknown();
}

OrbTemplateTuning ReadOrbTemplate(ContentFields& f) {
    // Starts from the struct's own initial values, which serve as the defaults for the reads
    // below.
    OrbTemplateTuning t;
    t.name = f.String("name", t.name);
    t.art = f.String("art", t.art);
    t.artScale = f.Number("artScale", t.artScale, 0.1f, 10.f);
    t.radius = f.Number("radius", t.radius, 0.05f, 3.f);
    // An orb of no weight never counts toward its saucer's budget: a level of such orbs never ends.
    t.weight = f.Int("weight", t.weight, 1, 1000);
    t.verticalForce = f.Number("verticalForce", t.verticalForce, 0.f, 100.f);
    t.hSpeedMin = f.Number("hSpeedMin", t.hSpeedMin, 0.f, 20.f);
    t.hSpeedMax = f.Number("hSpeedMax", t.hSpeedMax, 0.f, 20.f);
    t.maxColor = f.Colour("hpMaxMaxColor", t.maxColor);
    t.minColor = f.Colour("hpMinColor", t.minColor);
    t.child = f.String("child", t.child);
    t.spawnForces = f.Vectors("spawnForces", MaxSpawnForce);
    t.dropCoins = f.Bool("dropCoins", t.dropCoins);
    t.shakeDuration = f.Number("shakeDuration", t.shakeDuration, 0.f, 5.f);
    t.shakeStrength = f.Number("shakeStrength", t.shakeStrength, 0.f, 5.f);
    t.spin = f.Number("spin", t.spin, -3600.f, 3600.f);
    t.sparkles = f.Bool("sparkles", t.sparkles);
    t.tinted = f.Bool("tinted", t.tinted);
    f.ReportUnknown();
    return t;
}

// Takes the reader by reference because Load still reports on the same entry when the kind's
// template turns out not to exist.
OrbKindTuning ReadOrbKind(ContentFields& f) {
    OrbKindTuning k;
    k.name = f.String("name", k.name);
    // The default is the kind's own name, so name must be read first: a kind "Big" without a
    // template field uses the template "Big".
    k.templateName = f.String("template", k.name);
    k.bonus = f.Bool("bonus", k.bonus);
    // The floor of 1 matters because an object with 0 hit points or less takes no damage and so
    // could not be destroyed by hits.
    k.minHp = f.CurveOf("minHp", k.minHp, 1.f, MaxHp);
    k.maxHp = f.CurveOf("maxHp", k.maxHp, 1.f, MaxHp);
    k.spawnProbability = f.CurveOf("spawnProbability", k.spawnProbability, 0.f, MaxProbability);
    f.ReportUnknown();
    return k;
}

/// Reads the spawner fields of an object; a boss reader reads its own fields first and passes on.
void ReadSpawner(ContentFields& f, SpawnerTuning& s) {
    // The name set by the caller is the default, so it has to be in place before this call.
    s.name = f.String("name", s.name);
    s.minSpawnCooldown = f.Number("minSpawnCooldown", s.minSpawnCooldown, 0.f, 600.f);
    s.maxSpawnCooldown = f.Number("maxSpawnCooldown", s.maxSpawnCooldown, 0.f, 600.f);
    s.spawnDelay = f.Number("spawnDelay", s.spawnDelay, 0.f, 600.f);
    s.maxWeightOnScreen = f.Int("maxWeightOnScreen", s.maxWeightOnScreen, 0, 100000);
    s.spawnIfVisible = f.Bool("spawnIfVisible", s.spawnIfVisible);
    s.xSpawnOffset = f.Number("xSpawnOffset", s.xSpawnOffset, -10.f, 10.f);
    s.minSpeed = f.Number("minSpeed", s.minSpeed, 0.f, 50.f);
    s.maxSpeed = f.Number("maxSpeed", s.maxSpeed, 0.f, 50.f);
    s.height = f.Number("height", s.height, MinSaucerHeight, MaxSaucerHeight);
    s.weightCap = f.CurveOf("spawningWeightCap", s.weightCap, 0.f, MaxWeight);
    // An empty list is valid and stands for every orb kind; ResolveKinds leaves it alone.
    s.orbKinds = f.Strings("orbKinds");
    for (ContentFields& forced : f.Objects("forcedBonuses")) {
        bool known = false;
        const std::string bonusName = forced.String("bonus", "");
        const int level = forced.Int("level", 1, 1, 1000000);
        const BonusManager::EBonusType type = BonusTypeOf(bonusName, known);
        // An unknown bonus is reported and left out, while the other entries of the list are still
        // read.
        if (!known)
            forced.Report(fmt::format("unknown bonus \"{}\"", bonusName));
        else
            s.forcedBonuses.push_back({type, level});
        forced.ReportUnknown();
    }
}

BossTuning ReadBoss(ContentFields& f) {
    BossTuning b;
    b.look = f.Int("look", b.look, 1, 99);
    b.scale = f.Number("scale", b.scale, 0.1f, 5.f);
    // BossHealth cuts the curve value to an int and ignores damage at 0 hit points, so a value
    // such as 0.5 would make a boss that cannot die.
    b.minHp = f.CurveOf("minHp", b.minHp, 1.f, MaxHp);
    b.maxHp = f.CurveOf("maxHp", b.maxHp, 1.f, MaxHp);
    b.minVerticalWait = f.Number("minVerticalWait", b.minVerticalWait, 0.f, 600.f);
    b.maxVerticalWait = f.Number("maxVerticalWait", b.maxVerticalWait, 0.f, 600.f);
    b.verticalMovementDuration = f.Number("verticalMovementDuration", b.verticalMovementDuration, 0.01f, 60.f);
    b.heightOffsetY = f.Number("heightOffsetY", b.heightOffsetY, 0.f, 20.f);
    b.stopDuration = f.Number("stopDuration", b.stopDuration, 0.f, 60.f);
    // Set before ReadSpawner, which keeps it when the file gives no name.
    b.spawner.name = "Boss";
    ReadSpawner(f, b.spawner);
    // Boss and spawner fields sit in the same object, so unknown keys are reported once, after
    // both sets are read. Any earlier, spawner keys such as "height" would be listed as
    // misspellings.
    f.ReportUnknown();
    return b;
}

std::vector<BossTuning> ReadBosses(ContentFields& f, std::string_view key) {
    std::vector<BossTuning> bosses;
    for (ContentFields& boss : f.Objects(key)) bosses.push_back(ReadBoss(boss));
    return bosses;
}

// Load calls this while reading the kinds, before CompleteDefaults has put the built-in template
// into an empty table, so that template has to be recognised here by its name.
bool FindTemplate(const GameplayTuning& t, const std::string& name) {
    // A file without templates gets the built-in one.
    if (t.orbTemplates.empty()) return name == OrbTemplateTuning{}.name;
    return std::any_of(t.orbTemplates.begin(), t.orbTemplates.end(),
                       [&name](const OrbTemplateTuning& o) { return o.name == name; });
}

// Gives the first kind of that name, or null. The pointer leads into the vector and is void once a
// kind is added, so look kinds up only when the table is complete.
const OrbKindTuning* FindKind(const GameplayTuning& t, const std::string& name) {
    const auto it =
        std::find_if(t.orbKinds.begin(), t.orbKinds.end(), [&name](const OrbKindTuning& k) { return k.name == name; });
    return it == t.orbKinds.end() ? nullptr : &*it;
}

/// Lists that must not be empty get one working entry. A saucer needs a bonus kind and a regular kind: the
/// first entry of its list stands in for the bonus kind when none is listed, and only the others spawn.
void CompleteDefaults(GameplayTuning& t) {
    if (t.orbTemplates.empty()) t.orbTemplates.emplace_back();
    const auto hasKind = [&t](bool bonus) {
        return std::any_of(t.orbKinds.begin(), t.orbKinds.end(),
                           [bonus](const OrbKindTuning& k) { return k.bonus == bonus; });
    };
    if (!hasKind(true)) {
        OrbKindTuning kind;
        kind.name = "Bonus";
        kind.templateName = t.orbTemplates.front().name;
        kind.bonus = true;
        t.orbKinds.push_back(kind);
    }
    if (!hasKind(false)) {
        OrbKindTuning kind;
        kind.templateName = t.orbTemplates.front().name;
        t.orbKinds.push_back(kind);
    }
    if (t.saucerModels.empty()) t.saucerModels.emplace_back("saucer/1");
    if (t.normalBosses.empty()) t.normalBosses.emplace_back();
    if (t.endlessBosses.empty()) t.endlessBosses.emplace_back();
}

/// A saucer whose list names no regular kind of the orb table would never spawn and its level never end: it
/// is told which files disagree and uses every kind instead.
void ResolveKinds(const GameplayTuning& t, SpawnerTuning& spawner, const std::string& where,
                  const std::filesystem::path& orbsPath) {
    if (spawner.orbKinds.empty()) return;
    int regular = 0;
    bool bonus = false;
    for (const std::string& name : spawner.orbKinds) {
        const OrbKindTuning* kind = FindKind(t, name);
        // Names missing from the table are passed over and do not count toward what the saucer
        // needs.
        if (kind == nullptr) continue;
        bonus = bonus || kind->bonus;
        regular += kind->bonus ? 0 : 1;
    }
    // With a bonus kind listed, one regular kind is enough. Without one, the first entry stands in
    // for it, so two are needed: a list of one regular kind has 1 where 2 are required and is
    // dropped.
    if (regular >= (bonus ? 1 : 2)) return;
    Log::Error("{}: orbKinds names no orb kind of {} that can spawn; every orb kind is used", where, orbsPath.string());
    // Emptying the list is what selects every kind, and CompleteDefaults has already made sure
    // that the table holds a bonus and a regular one.
    spawner.orbKinds.clear();
}

}  // namespace

// The three files are read independently: when one cannot be read, its part keeps the built-in
// values and the other two still apply.
GameplayTuning GameplayTuning::Load(const std::filesystem::path& folder) {
    GameplayTuning t;
    t.endlessSaucer.name = "SaucerEndless";

    const std::filesystem::path orbsPath = folder / "orbs.json";
    if (const auto orbs = ReadFile(orbsPath)) {
        ContentFields f = Fields(*orbs, orbsPath.string());
        ReadPhysics(f.Object("physics"), t.physics);
        // Templates are read before kinds, because each kind's template is looked up in this list
        // as the kind is read.
        for (ContentFields& entry : f.Objects("orbTemplates")) t.orbTemplates.push_back(ReadOrbTemplate(entry));
        for (ContentFields& entry : f.Objects("orbKinds")) {
            OrbKindTuning kind = ReadOrbKind(entry);
            if (FindTemplate(t, kind.templateName))
                t.orbKinds.push_back(std::move(kind));
            else
                entry.Report(
                    fmt::format("template \"{}\" is not an orb template; the kind is left out", kind.templateName));
        }
        // Has tells a list that yielded nothing, perhaps because every kind named a missing
        // template, from a file that simply omits the key.
        if (f.Has("orbKinds") && t.orbKinds.empty())
            Log::Error("{}: orbKinds: lists no orb kind; the built-in kinds are used", orbsPath.string());
        f.ReportUnknown();
    }

    const std::filesystem::path spawnersPath = folder / "spawners.json";
    if (const auto spawners = ReadFile(spawnersPath)) {
        ContentFields f = Fields(*spawners, spawnersPath.string());
        ContentFields normal = f.Object("normal");
        ReadSpawner(normal, t.normalSaucer);
        // ReadSpawner leaves this report to its caller, so it is made here for each saucer.
        normal.ReportUnknown();
        ContentFields endless = f.Object("endless");
        ReadSpawner(endless, t.endlessSaucer);
        endless.ReportUnknown();
        t.saucerModels = f.Strings("saucerModels");
        f.ReportUnknown();
    }

    const std::filesystem::path bossesPath = folder / "bosses.json";
    if (const auto bosses = ReadFile(bossesPath)) {
        ContentFields f = Fields(*bosses, bossesPath.string());
        t.normalBosses = ReadBosses(f, "normal");
        t.endlessBosses = ReadBosses(f, "endless");
        f.ReportUnknown();
    }

    // Must precede the ResolveKinds calls: they search the kind table, and the built-in kinds and
    // bosses are only added here.
    CompleteDefaults(t);
    ResolveKinds(t, t.normalSaucer, spawnersPath.string() + ": normal", orbsPath);
    ResolveKinds(t, t.endlessSaucer, spawnersPath.string() + ": endless", orbsPath);
    for (std::size_t i = 0; i < t.normalBosses.size(); ++i)
        ResolveKinds(t, t.normalBosses[i].spawner, fmt::format("{}: normal[{}]", bossesPath.string(), i), orbsPath);
    // The index in the label counts from zero, so the first endless boss is logged as endless[0].
    for (std::size_t i = 0; i < t.endlessBosses.size(); ++i)
        ResolveKinds(t, t.endlessBosses[i].spawner, fmt::format("{}: endless[{}]", bossesPath.string(), i), orbsPath);
    return t;
}

}  // namespace moo
