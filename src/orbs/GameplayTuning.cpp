#include "orbs/GameplayTuning.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <string_view>

namespace moo {
namespace {

using nlohmann::json;

/// Reads one content object field by field: every bad field is logged with the file and its path
/// and keeps the default; keys nobody asked for are reported as probable misspellings.
class Fields {
public:
    Fields(const json& value, std::string fileName, std::string objectPath)
        : object(value), file(std::move(fileName)), path(std::move(objectPath)) {}

    bool IsObject() const { return object.is_object(); }

    const json* Find(std::string_view key) {
        read.emplace_back(key);
        if (!object.is_object()) return nullptr;
        const auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }

    float Number(std::string_view key, float fallback, float min = -1e9f, float max = 1e9f) {
        const json* value = Find(key);
        if (value == nullptr) return fallback;
        if (!value->is_number()) return Fail(key, "expected a number", fallback);
        const float number = value->get<float>();
        if (number < min || number > max)
            return Fail(key, fmt::format("{} is outside [{}, {}]", number, min, max), fallback);
        return number;
    }

    int Int(std::string_view key, int fallback, int min, int max) {
        const json* value = Find(key);
        if (value == nullptr) return fallback;
        if (!value->is_number_integer()) return Fail(key, "expected a whole number", fallback);
        const int number = value->get<int>();
        if (number < min || number > max)
            return Fail(key, fmt::format("{} is outside [{}, {}]", number, min, max), fallback);
        return number;
    }

    bool Bool(std::string_view key, bool fallback) {
        const json* value = Find(key);
        if (value == nullptr) return fallback;
        if (!value->is_boolean()) return Fail(key, "expected true or false", fallback);
        return value->get<bool>();
    }

    std::string String(std::string_view key, std::string fallback) {
        const json* value = Find(key);
        if (value == nullptr) return fallback;
        if (!value->is_string()) return Fail(key, "expected a text", std::move(fallback));
        return value->get<std::string>();
    }

    Color Colour(std::string_view key, Color fallback) {
        const json* value = Find(key);
        if (value == nullptr) return fallback;
        Color colour;
        if (!value->is_string() || !Color::FromHex(value->get<std::string>().c_str(), colour))
            return Fail(key, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"", fallback);
        return colour;
    }

    Curve CurveOf(std::string_view key, const Curve& fallback) {
        const json* value = Find(key);
        if (value == nullptr) return fallback;
        std::string why;
        std::optional<Curve> curve = Curve::FromJson(*value, &why);
        if (!curve) return Fail(key, why, fallback);
        return *curve;
    }

    std::vector<Vector2> Vectors(std::string_view key) {
        std::vector<Vector2> out;
        const json* value = Find(key);
        if (value == nullptr) return out;
        if (!value->is_array()) return Fail(key, "expected a list of [x, y]", out);
        for (const json& v : *value) {
            if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
                return Fail(key, "expected a list of [x, y]", std::vector<Vector2>{});
            out.emplace_back(v[0].get<float>(), v[1].get<float>());
        }
        return out;
    }

    std::vector<std::string> Strings(std::string_view key) {
        std::vector<std::string> out;
        const json* value = Find(key);
        if (value == nullptr) return out;
        if (!value->is_array()) return Fail(key, "expected a list of texts", out);
        for (const json& v : *value) {
            if (!v.is_string()) return Fail(key, "expected a list of texts", std::vector<std::string>{});
            out.push_back(v.get<std::string>());
        }
        return out;
    }

    /// The objects of a list field, each with its own reader.
    std::vector<Fields> Objects(std::string_view key) {
        std::vector<Fields> out;
        const json* value = Find(key);
        if (value == nullptr) return out;
        if (!value->is_array()) return Fail(key, "expected a list", out);
        for (std::size_t i = 0; i < value->size(); ++i) {
            Fields item((*value)[i], file, fmt::format("{}[{}]", PathOf(key), i));
            if (!item.IsObject()) {
                item.Report("expected an object");
                continue;
            }
            out.push_back(std::move(item));
        }
        return out;
    }

    /// The object of a field; a reader of nothing when absent or not an object.
    Fields Object(std::string_view key) {
        const json* value = Find(key);
        static const json none;
        if (value != nullptr && !value->is_object()) Fail(key, "expected an object", 0);
        return Fields(value != nullptr && value->is_object() ? *value : none, file, PathOf(key));
    }

    void RejectUnknown() const {
        if (!object.is_object()) return;
        for (const auto& [key, value] : object.items())
            if (std::find(read.begin(), read.end(), key) == read.end())
                Log::Warning("{}: {}: unknown field (misspelt?)", file, PathOf(key));
    }

    void Report(std::string_view why) const { Log::Error("{}: {}: {}", file, path.empty() ? "(top)" : path, why); }

    std::string PathOf(std::string_view key) const {
        return path.empty() ? std::string(key) : fmt::format("{}.{}", path, key);
    }

private:
    template <class T>
    T Fail(std::string_view key, std::string_view why, T fallback) const {
        Log::Error("{}: {}: {}; the default is used", file, PathOf(key), why);
        return fallback;
    }

    const json& object;
    std::string file;
    std::string path;
    std::vector<std::string> read;
};

/// The parsed file, or null (logged) when it is missing or not JSON.
std::optional<json> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        Log::Error("{}: cannot be read; the built-in defaults are used", path.string());
        return std::nullopt;
    }
    json parsed = json::parse(in, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Error("{}: not a JSON object; the built-in defaults are used", path.string());
        return std::nullopt;
    }
    return parsed;
}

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

void ReadPhysics(Fields f, OrbPhysicsTuning& out) {
    out.gravityScale = f.Number("gravityScale", out.gravityScale, 0.f, 10.f);
    out.mass = f.Number("mass", out.mass, 0.01f, 100.f);
    out.bounciness = f.Number("bounciness", out.bounciness, 0.f, 1.f);
    out.friction = f.Number("friction", out.friction, 0.f, 1.f);
    f.RejectUnknown();
}

OrbTemplateTuning ReadOrbTemplate(Fields& f) {
    OrbTemplateTuning t;
    t.name = f.String("name", t.name);
    t.art = f.String("art", t.art);
    t.artScale = f.Number("artScale", t.artScale, 0.1f, 10.f);
    t.radius = f.Number("radius", t.radius, 0.05f, 3.f);
    t.weight = f.Int("weight", t.weight, 0, 1000);
    t.verticalForce = f.Number("verticalForce", t.verticalForce, 0.f, 100.f);
    t.hSpeedMin = f.Number("hSpeedMin", t.hSpeedMin, 0.f, 20.f);
    t.hSpeedMax = f.Number("hSpeedMax", t.hSpeedMax, 0.f, 20.f);
    t.maxColor = f.Colour("hpMaxMaxColor", t.maxColor);
    t.minColor = f.Colour("hpMinColor", t.minColor);
    t.child = f.String("child", t.child);
    t.spawnForces = f.Vectors("spawnForces");
    t.dropCoins = f.Bool("dropCoins", t.dropCoins);
    t.shakeDuration = f.Number("shakeDuration", t.shakeDuration, 0.f, 5.f);
    t.shakeStrength = f.Number("shakeStrength", t.shakeStrength, 0.f, 5.f);
    t.spin = f.Number("spin", t.spin, -3600.f, 3600.f);
    t.sparkles = f.Bool("sparkles", t.sparkles);
    t.tinted = f.Bool("tinted", t.tinted);
    f.RejectUnknown();
    return t;
}

OrbKindTuning ReadOrbKind(Fields& f) {
    OrbKindTuning k;
    k.name = f.String("name", k.name);
    k.templateName = f.String("template", k.name);
    k.bonus = f.Bool("bonus", k.bonus);
    k.minHp = f.CurveOf("minHp", k.minHp);
    k.maxHp = f.CurveOf("maxHp", k.maxHp);
    k.spawnProbability = f.CurveOf("spawnProbability", k.spawnProbability);
    f.RejectUnknown();
    return k;
}

/// Reads the spawner fields of an object; a boss reader reads its own fields first and passes on.
void ReadSpawner(Fields& f, SpawnerTuning& s) {
    s.name = f.String("name", s.name);
    s.minSpawnCooldown = f.Number("minSpawnCooldown", s.minSpawnCooldown, 0.f, 600.f);
    s.maxSpawnCooldown = f.Number("maxSpawnCooldown", s.maxSpawnCooldown, 0.f, 600.f);
    s.spawnDelay = f.Number("spawnDelay", s.spawnDelay, 0.f, 600.f);
    s.maxWeightOnScreen = f.Int("maxWeightOnScreen", s.maxWeightOnScreen, 0, 100000);
    s.spawnIfVisible = f.Bool("spawnIfVisible", s.spawnIfVisible);
    s.xSpawnOffset = f.Number("xSpawnOffset", s.xSpawnOffset, -10.f, 10.f);
    s.minSpeed = f.Number("minSpeed", s.minSpeed, 0.f, 50.f);
    s.maxSpeed = f.Number("maxSpeed", s.maxSpeed, 0.f, 50.f);
    s.height = f.Number("height", s.height, -10.f, 10.f);
    s.weightCap = f.CurveOf("spawningWeightCap", s.weightCap);
    s.orbKinds = f.Strings("orbKinds");
    for (Fields& forced : f.Objects("forcedBonuses")) {
        bool known = false;
        const std::string bonusName = forced.String("bonus", "");
        const int level = forced.Int("level", 1, 1, 1000000);
        const BonusManager::EBonusType type = BonusTypeOf(bonusName, known);
        if (!known)
            forced.Report(fmt::format("unknown bonus \"{}\"", bonusName));
        else
            s.forcedBonuses.push_back({type, level});
        forced.RejectUnknown();
    }
}

BossTuning ReadBoss(Fields& f) {
    BossTuning b;
    b.look = f.Int("look", b.look, 1, 99);
    b.scale = f.Number("scale", b.scale, 0.1f, 5.f);
    b.minHp = f.CurveOf("minHp", b.minHp);
    b.maxHp = f.CurveOf("maxHp", b.maxHp);
    b.minVerticalWait = f.Number("minVerticalWait", b.minVerticalWait, 0.f, 600.f);
    b.maxVerticalWait = f.Number("maxVerticalWait", b.maxVerticalWait, 0.f, 600.f);
    b.verticalMovementDuration = f.Number("verticalMovementDuration", b.verticalMovementDuration, 0.01f, 60.f);
    b.heightOffsetY = f.Number("heightOffsetY", b.heightOffsetY, 0.f, 20.f);
    b.stopDuration = f.Number("stopDuration", b.stopDuration, 0.f, 60.f);
    b.spawner.name = "Boss";
    ReadSpawner(f, b.spawner);
    f.RejectUnknown();
    return b;
}

std::vector<BossTuning> ReadBosses(Fields& f, std::string_view key) {
    std::vector<BossTuning> bosses;
    for (Fields& boss : f.Objects(key)) bosses.push_back(ReadBoss(boss));
    return bosses;
}

/// Lists that must not be empty get one working entry.
void CompleteDefaults(GameplayTuning& t) {
    if (t.orbTemplates.empty()) t.orbTemplates.emplace_back();
    if (t.orbKinds.empty()) {
        OrbKindTuning kind;
        kind.templateName = t.orbTemplates.front().name;
        t.orbKinds.push_back(kind);
    }
    if (t.saucerModels.empty()) t.saucerModels.emplace_back("saucer/1");
    if (t.normalBosses.empty()) t.normalBosses.emplace_back();
    if (t.endlessBosses.empty()) t.endlessBosses.emplace_back();
}

}  // namespace

GameplayTuning GameplayTuning::Load(const std::filesystem::path& folder) {
    GameplayTuning t;
    t.endlessSaucer.name = "SaucerEndless";

    const std::filesystem::path orbsPath = folder / "orbs.json";
    if (const auto orbs = ReadFile(orbsPath)) {
        Fields f(*orbs, orbsPath.string(), "");
        ReadPhysics(f.Object("physics"), t.physics);
        for (Fields& entry : f.Objects("orbTemplates")) t.orbTemplates.push_back(ReadOrbTemplate(entry));
        for (Fields& entry : f.Objects("orbKinds")) t.orbKinds.push_back(ReadOrbKind(entry));
        f.RejectUnknown();
    }

    const std::filesystem::path spawnersPath = folder / "spawners.json";
    if (const auto spawners = ReadFile(spawnersPath)) {
        Fields f(*spawners, spawnersPath.string(), "");
        Fields normal = f.Object("normal");
        ReadSpawner(normal, t.normalSaucer);
        normal.RejectUnknown();
        Fields endless = f.Object("endless");
        ReadSpawner(endless, t.endlessSaucer);
        endless.RejectUnknown();
        t.saucerModels = f.Strings("saucerModels");
        f.RejectUnknown();
    }

    const std::filesystem::path bossesPath = folder / "bosses.json";
    if (const auto bosses = ReadFile(bossesPath)) {
        Fields f(*bosses, bossesPath.string(), "");
        t.normalBosses = ReadBosses(f, "normal");
        t.endlessBosses = ReadBosses(f, "endless");
        f.RejectUnknown();
    }

    CompleteDefaults(t);
    return t;
}

}  // namespace moo
