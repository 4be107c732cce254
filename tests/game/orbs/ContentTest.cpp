/*
 * Holds the shipped gameplay files to the rules the game relies on, then feeds the loader bad
 * files to see how it reports them. Most tests load the real folder into a tuning object and
 * evaluate its curves and tables directly, without a scene. The last two write their own small
 * folder under the system's temporary directory and remove it at the end. Warning counts are
 * compared before and after a load, as the log is shared by the whole run.
 */
#include "OrbFixture.h"

#include "orbs/GameplayTuning.h"
#include "orbs/SpawnerMovement.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "scene/OrbTemplates.h"

#include <fstream>

namespace moo::test {
namespace {

GameplayTuning GameContent() { return GameplayTuning::Load(Paths::Content("gameplay")); }

// Gives null for an unknown name. The pointer leads into the given tuning, so that object must
// outlive it and its list must not change meanwhile.
const OrbKindTuning* KindNamed(const GameplayTuning& t, const std::string& name) {
    for (const OrbKindTuning& k : t.orbKinds)
        if (k.name == name) return &k;
    return nullptr;
}

TEST(GameplayContent, ReadsWithoutAnyComplaint) {
    const int before = Log::WarningCount();
    const GameplayTuning t = GameContent();
    EXPECT_EQ(Log::WarningCount(), before) << Log::LastMessage();
    EXPECT_GE(t.orbTemplates.size(), 9u);
    EXPECT_GE(t.saucerModels.size(), 3u);
    EXPECT_GE(t.normalBosses.size(), 3u);
    EXPECT_GE(t.endlessBosses.size(), 3u);
    const OrbTemplates orbs(t);
    // Equal sizes mean that each listed name was found: a name without a matching kind would make
    // the result differ from the list.
    for (const SpawnerTuning* s : {&t.normalSaucer, &t.endlessSaucer})
        EXPECT_EQ(orbs.KindsFor(*s).size(), s->orbKinds.size()) << s->name;
    for (const auto* bosses : {&t.normalBosses, &t.endlessBosses})
        for (const BossTuning& b : *bosses)
            EXPECT_EQ(orbs.KindsFor(b.spawner).size(), b.spawner.orbKinds.size()) << b.spawner.name;
    // Checked a second time because building templates and looking up kinds can add warnings of
    // their own after a clean load.
    EXPECT_EQ(Log::WarningCount(), before) << Log::LastMessage();
}

TEST(GameplayContent, SplitChainsRunThroughFourSizesWithTheirOwnSpecials) {
    const GameplayTuning t = GameContent();
    for (const std::string suffix : {"", "Special"}) {
        std::string name = "OrbHuge" + suffix;
        std::vector<int> weights;
        // Follows the child names from the largest orb down to the one without a child. The guard
        // ends the walk after 8 steps, so a chain that loops back on itself fails the weight check
        // and does not run forever.
        for (int guard = 0; !name.empty() && guard < 8; ++guard) {
            const auto it = std::find_if(t.orbTemplates.begin(), t.orbTemplates.end(),
                                         [&](const auto& o) { return o.name == name; });
            ASSERT_NE(it, t.orbTemplates.end()) << name;
            EXPECT_NE(it->name.find("Special"), suffix.empty() ? 0u : std::string::npos);
            weights.push_back(it->weight);
            // An orb with a child splits in two, one child per force; the last orb of the chain
            // has neither.
            EXPECT_EQ(it->spawnForces.size(), it->child.empty() ? 0u : 2u) << name;
            name = it->child;
        }
        // This fixes the length of the chain as well as the order: four sizes, each one lighter
        // than its parent.
        EXPECT_EQ(weights, (std::vector<int>{4, 3, 2, 1})) << suffix;
    }
}

TEST(GameplayContent, CurvesStaySaneAndKeepRisingPastLevelOneHundred) {
    const GameplayTuning t = GameContent();
    for (const OrbKindTuning& k : t.orbKinds) {
        float lastMin = 0.f;
        for (int level = 1; level <= 400; ++level) {
            const auto l = static_cast<float>(level);
            // The bounds are compared as whole hit points. The cast drops the fraction, so a curve
            // value of 0.9 counts as 0 and fails the minimum of 1.
            const int minHp = static_cast<int>(k.minHp.Evaluate(l));
            const int maxHp = static_cast<int>(k.maxHp.Evaluate(l));
            ASSERT_GE(k.spawnProbability.Evaluate(l), 0.f) << k.name << " at " << level;
            ASSERT_GE(minHp, 1) << k.name << " at " << level;
            ASSERT_LE(minHp, maxHp) << k.name << " at " << level;
            // The curve may stay flat but not fall from one level to the next. The small margin
            // allows for rounding in the evaluation.
            ASSERT_GE(k.minHp.Evaluate(l), lastMin - 1e-3f) << k.name << " at " << level;
            lastMin = k.minHp.Evaluate(l);
        }
        // Guards against a curve that ends at its last point and stays flat: from level 100 to 200
        // the minimum must grow by more than half.
        EXPECT_GT(k.minHp.Evaluate(200.f), k.minHp.Evaluate(100.f) * 1.5f) << k.name;
    }
    for (const Curve* cap : {&t.normalSaucer.weightCap, &t.endlessSaucer.weightCap}) {
        // Starts at 2 because each level is compared with the one below it.
        for (int level = 2; level <= 400; ++level)
            ASSERT_GE(cap->Evaluate(static_cast<float>(level)), cap->Evaluate(static_cast<float>(level - 1)));
        EXPECT_GT(cap->Evaluate(300.f), cap->Evaluate(100.f));
    }
    for (const BossTuning& b : t.normalBosses) EXPECT_GT(b.minHp.Evaluate(200.f), b.minHp.Evaluate(100.f) * 2.f);
}

TEST(GameplayContent, NewKindsAppearOverTheFirstStages) {
    const GameplayTuning t = GameContent();
    // Names the regular kinds that can appear at a level, in the order of the saucer's own list.
    // The comparison with Small and Medium therefore depends on that order too.
    auto kindsAt = [&](int level) {
        std::vector<std::string> names;
        for (const std::string& name : t.normalSaucer.orbKinds) {
            const OrbKindTuning* k = KindNamed(t, name);
            if (k && !k->bonus && k->spawnProbability.Evaluate(static_cast<float>(level)) > 0.f) names.push_back(name);
        }
        return names;
    };
    EXPECT_EQ(kindsAt(1), (std::vector<std::string>{"Small", "Medium"}));
    std::size_t last = 0;
    // Level 1 has two kinds, and each of the six later levels must have more than the one before.
    // Since the total ends at 8 = 2 + 6, exactly one kind is gained at each of these steps.
    for (int level : {1, 3, 4, 6, 7, 12, 20}) {
        EXPECT_GT(kindsAt(level).size(), last) << level;
        last = kindsAt(level).size();
    }
    EXPECT_EQ(last, 8u);
    for (const std::string& name : kindsAt(1)) EXPECT_LE(KindNamed(t, name)->maxHp.Evaluate(1.f), 10.f) << name;
}

TEST(GameplayContent, ABadFileIsReportedByNameAndFieldAndKeepsItsDefaults) {
    // The folder name is fixed, so files from an interrupted run may still be there. The two
    // streams overwrite theirs, and the boss file is removed explicitly because this test needs it
    // missing.
    const auto folder = std::filesystem::temp_directory_path() / "moo-bad-gameplay";
    std::filesystem::create_directories(folder);
    // The first template has a value of the wrong type and a misspelt key, and the kind has a text
    // in place of a curve. The names are valid and must be kept, so one bad field does not cost
    // the whole entry.
    std::ofstream(folder / "orbs.json") << R"({"orbTemplates": [{"name": "OrbA", "radius": "big", "weigth": 2}],
                                               "orbKinds": [{"name": "A", "template": "OrbA", "minHp": "many"}]})";
    std::ofstream(folder / "spawners.json") << "{ not json";
    std::filesystem::remove(folder / "bosses.json");

    const int before = Log::WarningCount();
    const GameplayTuning t = GameplayTuning::Load(folder);
    EXPECT_GE(Log::WarningCount() - before, 5);  // radius, the misspelt weight, minHp, two unreadable files
    ASSERT_EQ(t.orbTemplates.size(), 1u);
    EXPECT_EQ(t.orbTemplates[0].name, "OrbA");
    EXPECT_EQ(t.orbTemplates[0].radius, OrbTemplateTuning{}.radius);
    EXPECT_EQ(t.orbTemplates[0].weight, 1);
    // The file lists one kind. The second is the bonus kind the loader adds.
    ASSERT_EQ(t.orbKinds.size(), 2u);
    EXPECT_EQ(t.orbKinds[0].minHp.Evaluate(1.f), OrbKindTuning{}.minHp.Evaluate(1.f));
    EXPECT_TRUE(t.orbKinds[1].bonus) << "a saucer needs a bonus kind beside the regular ones";
    EXPECT_EQ(t.normalSaucer.maxWeightOnScreen, SpawnerTuning{}.maxWeightOnScreen);
    EXPECT_EQ(t.normalBosses.size(), 1u);  // one working boss per mode
    EXPECT_EQ(t.saucerModels.size(), 1u);
    std::filesystem::remove_all(folder);
}

TEST(GameplayContent, TheLogNamesTheFileAndTheField) {
    const auto folder = std::filesystem::temp_directory_path() / "moo-bad-field";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "orbs.json")
        << R"({"orbTemplates": [{"name": "OrbA"}, {"name": "OrbB", "hpMinColor": "green"}]})";
    // An empty object is a valid file and must not be reported, or the count of exactly one would
    // fail.
    std::ofstream(folder / "spawners.json") << "{}";
    std::ofstream(folder / "bosses.json") << "{}";
    const int before = Log::WarningCount();
    const GameplayTuning t = GameplayTuning::Load(folder);
    EXPECT_EQ(Log::WarningCount() - before, 1);
    const std::string& message = Log::LastMessage();
    EXPECT_NE(message.find("orbs.json"), std::string::npos) << message;
    // Indexes count from zero: the wrong colour is in the second template, OrbB.
    EXPECT_NE(message.find("orbTemplates[1].hpMinColor"), std::string::npos) << message;
    EXPECT_EQ(t.orbTemplates[1].minColor, OrbTemplateTuning{}.minColor);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace moo::test
