/*
 * Builds the economy's tuning by laying the fields of seven JSON files over built-in defaults.
 * Load starts from a default EconomyTuning, and for each file that parses, one Read function
 * overwrites its own part, so a broken file does not affect the others. Numbers are read with a
 * default and a permitted range, and problems go to the log through the callback made in Fields.
 * Within some files the order of reading matters, because later fields are checked against earlier
 * ones. Shared keeps one loaded result for the whole run.
 */
#include "economy/EconomyTuning.h"

#include "platform/core/ContentFields.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/TextFile.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <optional>

namespace moo {
namespace {

using nlohmann::json;
// Upper bound for amounts that have no tighter limit than the type itself.
constexpr int MaxInt = std::numeric_limits<int>::max();

/// The parsed file, or none (logged) when it is missing or not a JSON object.
std::optional<json> ReadFile(const std::filesystem::path& path) {
    const std::optional<std::string> text = ReadTextFile(path);
    if (!text) return std::nullopt;
    std::string why;
    std::optional<json> parsed = ContentFields::ParseObject(*text, why);
    if (!parsed) Log::Error("{}: {}; the built-in defaults are used", path.string(), why);
    return parsed;
}

ContentFields Fields(const json& value, const std::string& file) {
    // The file name is captured by copy, so the callback does not depend on the caller's string.
    return ContentFields(value, "", [file](const std::string& path, const std::string& why) {
        Log::Error("{}: {}: {}", file, path, why);
    });
}

void ReadCurves(ContentFields f, EconomyTuning& out) {
    ContentFields w = f.Object("wallet");
    WalletMultipliers& m = out.wallet;
    // Each field passes its present value as the default, so a curve left out of the file keeps
    // the built-in one.
    m.coinMultiplierLevelCurve = w.CurveOf("coinMultiplierLevelCurve", m.coinMultiplierLevelCurve);
    m.bossLevelCoinMultiplier = w.Number("bossLevelCoinMultiplier", m.bossLevelCoinMultiplier, 1.f, 100.f);
    m.coinMultiplierCurve = w.CurveOf("coinMultiplierCurve", m.coinMultiplierCurve);
    m.coinMultiplierCostCurve = w.CurveOf("coinMultiplierCostCurve", m.coinMultiplierCostCurve);
    m.idleMultiplierCurve = w.CurveOf("idleMultiplierCurve", m.idleMultiplierCurve);
    m.idleMultiplierCostCurve = w.CurveOf("idleMultiplierCostCurve", m.idleMultiplierCostCurve);
    w.ReportUnknown();

    ContentFields p = f.Object("progression");
    WeaponProgressonCurves& c = out.progression;
    c.damageMultiplierCurve = p.CurveOf("damageMultiplierCurve", c.damageMultiplierCurve);
    c.damageMultiplierCostCurve = p.CurveOf("damageMultiplierCostCurve", c.damageMultiplierCostCurve);
    c.weaponRatioCurve = p.CurveOf("weaponRatioCurve", c.weaponRatioCurve);
    c.weaponRatioCostCurve = p.CurveOf("weaponRatioCostCurve", c.weaponRatioCostCurve);
    p.ReportUnknown();

    ContentFields s = f.Object("startWallet");
    // Unlike the curves above, these amounts default to a literal 0 and not to what startWallet
    // already holds.
    out.startWallet.freeCurrency = s.Int("coins", 0, 0, MaxInt);
    out.startWallet.premiumCurrency = s.Int("gems", 0, 0, MaxInt);
    out.startWallet.extraLives = s.Int("hearts", 0, 0, MaxInt);
    s.ReportUnknown();
    f.ReportUnknown();
}

void ReadCoins(ContentFields f, CoinsTuning& out) {
    // Kinds are gathered aside, so the built-in coin is replaced as a whole and never mixed with
    // those from the file.
    std::vector<CoinKindTuning> kinds;
    for (ContentFields& k : f.Objects("coinKinds")) {
        CoinKindTuning kind;
        kind.name = k.String("name", kind.name);
        kind.value = k.Int("value", kind.value, 1, 1000000);
        kind.art = k.String("art", kind.art);
        kind.size = k.Number("size", kind.size, 0.05f, 2.f);
        kind.labelColor = k.Colour("labelColor", kind.labelColor);
        k.ReportUnknown();
        kinds.push_back(kind);
    }
    // Must happen before the patterns are read: their indexes are checked against the final list
    // of kinds.
    if (!kinds.empty()) out.kinds = std::move(kinds);

    std::vector<std::vector<int>> drops;
    if (const json* list = f.Find("dropPatterns"); list && list->is_array()) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const json& pattern = (*list)[i];
            std::vector<int> indexes;
            bool fine = pattern.is_array() && !pattern.empty();
            for (const json& entry : pattern) {
                // The type is tested first, so get is reached only for integers. With two kinds,
                // [0, 1, 1] is kept, while [0, 2] is dropped whole, since 2 is not below the size
                // of 2.
                if (!entry.is_number_integer() || entry.get<int>() < 0 ||
                    entry.get<int>() >= static_cast<int>(out.kinds.size())) {
                    fine = false;
                    break;
                }
                indexes.push_back(entry.get<int>());
            }
            if (fine)
                drops.push_back(std::move(indexes));
            else
                Log::Error("coins.json: {}: a pattern is a list of coin kind indexes below {}; it is left out",
                           f.PathOf("dropPatterns", i), out.kinds.size());
        }
    }
    // If no pattern survives, the built-in one remains. It uses only index 0, which exists because
    // the list of kinds is never left empty.
    if (!drops.empty()) out.drops = std::move(drops);
    out.velocityX = f.Number("velocityX", out.velocityX, 0.f, 10.f);
    out.verticalForce = f.Number("verticalForce", out.verticalForce, 0.f, 50.f);
    out.reachCounterTime = f.Number("reachCounterTime", out.reachCounterTime, 0.1f, 10.f);
    out.gravityScale = f.Number("gravityScale", out.gravityScale, 0.f, 10.f);
    out.bounciness = f.Number("bounciness", out.bounciness, 0.f, 1.f);
    f.ReportUnknown();
}

BonusManager::EBonusType BonusKindOf(const std::string& name) {
    using E = BonusManager::EBonusType;
    // Comparing with ToString keeps the accepted spellings the same as the manager's own names.
    // Null stands for no match.
    for (E kind : {E::CoinPack, E::Piercing, E::Invincibility, E::Companion})
        if (name == BonusManager::ToString(kind)) return kind;
    return E::Null;
}

void ReadBonuses(ContentFields f, std::vector<BonusTuning>& out) {
    for (ContentFields& b : f.Objects("bonuses")) {
        BonusTuning bonus;
        const std::string kind = b.String("kind", "");
        bonus.kind = BonusKindOf(kind);
        // An entry of unknown kind can be skipped here because bonuses are not referred to by
        // position, unlike the unlockables below.
        if (bonus.kind == BonusManager::EBonusType::Null) {
            b.Report("kind \"" + kind + "\" is not CoinPack, Piercing, Invincibility or Companion; it is left out");
            continue;
        }
        bonus.art = b.String("art", bonus.art);
        bonus.duration = b.Number("duration", bonus.duration, 0.f, 120.f);
        bonus.extraCoins = b.Int("extraCoins", bonus.extraCoins, 0, 1000000);
        bonus.probability = b.CurveOf("probability", bonus.probability);
        b.ReportUnknown();
        out.push_back(bonus);
    }
    f.ReportUnknown();
}

void ReadChest(ContentFields f, ChestTuning& out) {
    std::vector<int> pool;
    // Unusable entries are passed over one by one: [5, -2, "x", 20] gives a pool of 5 and 20. The
    // error below is logged only when nothing usable is left, which includes a missing key.
    if (const json* list = f.Find("chestPool"); list && list->is_array())
        for (const json& amount : *list)
            if (amount.is_number_integer() && amount.get<int>() > 0) pool.push_back(amount.get<int>());
    if (!pool.empty())
        out.chestPool = std::move(pool);
    else
        Log::Error("chest.json: chestPool: not a list of gem amounts above 0; using the built-in amounts");
    out.chestLevelStep = f.Int("chestLevelStep", out.chestLevelStep, 1, 1000);
    out.delayShow = f.Number("delayShow", out.delayShow, 0.f, 30.f);
    f.ReportUnknown();
}

/// The goal text of a kind: "Goal_" + kind + "ID", when the table has one.
WordIDs GoalWordOf(EUnlockType type) {
    // Handled first because its text does not follow the "Goal_" pattern. For other kinds the name
    // is built, so MatchesWon looks up "Goal_MatchesWonID", and EmptyID is used when there is no
    // such text.
    if (type == EUnlockType::ComingSoon) return WordIDs::ComingSoonID;
    return WordIDFromName("Goal_" + std::string(ToString(type)) + "ID").value_or(WordIDs::EmptyID);
}

std::optional<WordIDs> WordOf(ContentFields& f, std::string_view key) {
    // An absent key is normal and gives none without a report; only a name that is present but
    // unknown is reported.
    if (!f.Has(key)) return std::nullopt;
    const std::string name = f.String(std::string(key), "");
    const std::optional<WordIDs> word = WordIDFromName(name);
    if (!word) f.Report(std::string(key) + " \"" + name + "\" is not a text identifier; it is left as the default");
    return word;
}

void ReadUnlocks(ContentFields f, std::vector<UnlockableTuning>& out) {
    for (ContentFields& u : f.Objects("unlockables")) {
        UnlockableTuning item;
        const std::string skin = u.String("skin", "");
        const std::size_t slash = skin.find('/');
        const std::string type = u.String("type", "");
        const std::optional<EUnlockType> kind = UnlockTypeFromName(type);
        // An entry cannot be left out without moving the saved indices of those after it, so a bad
        // one stays in the list, locking nothing.
        if (slash == std::string::npos || slash == 0 || slash + 1 == skin.size())
            u.Report("skin \"" + skin + "\" is not \"list/name\" (\"Cows/Chocolate\"); the entry locks nothing");
        else {
            // For "Cows/Chocolate" the slash is at 4, giving "Cows" and "Chocolate". "Cows/" is
            // refused above because nothing follows the slash; both names then stay empty.
            item.itemType = skin.substr(0, slash);
            item.itemName = skin.substr(slash + 1);
        }
        if (kind) {
            item.type = *kind;
        } else {
            u.Report("type \"" + type + "\" is not a goal kind; the entry is a purchase");
        }
        // Needs item.type to be settled, as the lower bound depends on it: a purchase may hold -1,
        // while a goal's threshold starts at 0.
        item.value = u.Int("value", item.value, item.type == EUnlockType::Buy ? -1 : 0, MaxInt);
        // A goal text in the file wins; otherwise the kind's own text is used. A missing
        // description stays none, so that the skin's ability supplies it.
        item.goal = WordOf(u, "goal").value_or(GoalWordOf(item.type));
        item.itemDescription = WordOf(u, "itemDescription");
        item.autoSelect = u.Bool("autoSelect", item.autoSelect);
        item.unlockOnLevel = u.Int("unlockOnLevel", item.unlockOnLevel, -1, MaxInt);
        u.ReportUnknown();
        // Reached for every entry, bad or not, so the position in this list matches the position
        // in the file.
        out.push_back(item);
    }
    f.ReportUnknown();
}

void ReadBoost(ContentFields f, BoostTuning& out) {
    out.gems = f.Int("gems", out.gems, 1, 1000000);
    out.steps = f.Int("steps", out.steps, 1, 1000);
    f.ReportUnknown();
}

void ReadIdle(ContentFields f, IdleTuning& out) {
    f.String("comment", "");
    out.minUnusedApp = f.Number("minUnusedApp", out.minUnusedApp, 0.f, 100000.f);
    // The lower bound is the minimum just read, so that one has to be read first. With
    // minUnusedApp at 5, a maxUnusedTime of 3 is out of range.
    out.maxUnusedTime = f.Number("maxUnusedTime", out.maxUnusedTime, out.minUnusedApp, 1000000.f);
    out.maxGainableCoins = f.Int("maxGainableCoins", out.maxGainableCoins, 0, 2147483647);
    out.idleStepTime = f.Number("idleStepTime", out.idleStepTime, 0.01f, 100000.f);
    f.ReportUnknown();
}

void ReadShop(ContentFields f, ShopTuning& out) {
    ReadBoost(f.Object("damageBoost"), out.damageBoost);
    ReadBoost(f.Object("fireRateBoost"), out.fireRateBoost);
    out.reviveGems = f.Int("reviveGems", out.reviveGems, 1, 1000000);
    ContentFields links = f.Object("links");
    // The pairs hold pointers, so an accepted address is written straight into the tuning. A
    // refused one leaves the built-in link in place, and that is the one the log names.
    for (auto [key, link] : {std::pair{"terms", &out.termsLink}, std::pair{"privacy", &out.privacyLink}}) {
        const std::string address = links.String(key, *link);
        if (address.starts_with("https://") || address.starts_with("http://"))
            *link = address;
        else
            Log::Error("shop.json: {}: \"{}\" is not an http or https address; {} is used", links.PathOf(key), address,
                       *link);
    }
    links.ReportUnknown();
    f.ReportUnknown();
}

}  // namespace

EconomyTuning EconomyTuning::Load(const std::filesystem::path& folder) {
    EconomyTuning tuning;
    // The parsed JSON lives until the end of its if statement, which covers the whole Read call
    // that uses it.
    if (const auto curves = ReadFile(folder / "curves.json")) ReadCurves(Fields(*curves, "curves.json"), tuning);
    if (const auto coins = ReadFile(folder / "coins.json")) ReadCoins(Fields(*coins, "coins.json"), tuning.coins);
    if (const auto bonuses = ReadFile(folder / "bonuses.json"))
        ReadBonuses(Fields(*bonuses, "bonuses.json"), tuning.bonuses);
    if (const auto chest = ReadFile(folder / "chest.json")) ReadChest(Fields(*chest, "chest.json"), tuning.chest);
    if (const auto unlocks = ReadFile(folder / "unlocks.json"))
        ReadUnlocks(Fields(*unlocks, "unlocks.json"), tuning.unlockables);
    if (const auto shop = ReadFile(folder / "shop.json")) ReadShop(Fields(*shop, "shop.json"), tuning.shop);
    if (const auto idle = ReadFile(folder / "idle.json")) ReadIdle(Fields(*idle, "idle.json"), tuning.idle);
    return tuning;
}

const EconomyTuning& EconomyTuning::Shared() {
    // Loaded on the first call; changes made to the files afterwards have no effect until the next
    // run.
    static const EconomyTuning shared = Load(Paths::Content("economy"));
    return shared;
}

}  // namespace moo
