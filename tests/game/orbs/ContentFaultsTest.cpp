/*
 * Checks that gameplay files with faults are reported in the log and that the game still gets
 * usable values. Each test works on a temporary copy of the three shipped files, spoils one of
 * them, and loads the folder while counting the warnings. It then looks for the name of the file
 * or field in the last message and reads the affected value, or builds the orb templates to see
 * that every saucer and boss still has something to spawn. The shipped folder itself is only read.
 */
#include "orbs/GameplayTuning.h"
#include "orbs/OrbData.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "scene/OrbTemplates.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace moo::test {
namespace {

namespace fs = std::filesystem;

// A copy of the game's gameplay folder, with one file replaced per case.
class ContentFaultsTest : public ::testing::Test {
protected:
    ContentFaultsTest() {
        folder = MakeTempFolder("moo-gameplay");
        RestoreAll();
    }
    ~ContentFaultsTest() override {
        // With an error code a failed removal is reported here instead of thrown, and an exception
        // leaving a destructor would end the program.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    void RestoreAll() const {
        for (const char* name : {"orbs.json", "spawners.json", "bosses.json"}) {
            // Removes a folder as well as a file, since one test puts a folder in the file's
            // place. The copy needs a free path, because copy_file fails when its target exists.
            fs::remove_all(folder / name);
            fs::copy_file(Paths::Content("gameplay") / name, folder / name);
        }
    }

    void Replace(const char* name, const std::string& text) const {
        fs::remove(folder / name);
        // The temporary stream is closed at the end of the statement, so the text is complete on
        // disk before a load reads it.
        std::ofstream(folder / name) << text;
    }

    /// Loads the folder; the count of log lines it wrote, and the last.
    GameplayTuning Load(int& complaints) const {
        // The counter runs on across loads and tests, so only the difference belongs to this load.
        const int before = Log::WarningCount();
        GameplayTuning t = GameplayTuning::Load(folder);
        complaints = Log::WarningCount() - before;
        return t;
    }

    /// Every saucer and boss of both modes gets a bonus kind and a regular kind it can spawn.
    static void ExpectEverySpawnerCanSpawn(const GameplayTuning& t) {
        const OrbTemplates orbs(t);
        // These are pointers into `t`, which therefore has to outlive the loop below.
        std::vector<const SpawnerTuning*> spawners{&t.normalSaucer, &t.endlessSaucer};
        for (const auto* bosses : {&t.normalBosses, &t.endlessBosses})
            for (const BossTuning& b : *bosses) spawners.push_back(&b.spawner);
        for (const SpawnerTuning* s : spawners) {
            // Each kind is counted as either bonus or regular, so a single kind can never satisfy
            // both checks.
            int bonus = 0;
            int regular = 0;
            for (const auto& kind : orbs.KindsFor(*s)) {
                ASSERT_TRUE(kind->orbTemplate) << s->name << " " << kind->name;
                (dynamic_cast<const OrbBonusData*>(kind.get()) ? bonus : regular) += 1;
            }
            EXPECT_GE(bonus, 1) << s->name;
            EXPECT_GE(regular, 1) << s->name;
        }
    }

    fs::path folder;
};

TEST_F(ContentFaultsTest, AFolderInPlaceOfAFileKeepsItsDefaultsWithALogLine) {
    for (const char* name : {"orbs.json", "spawners.json", "bosses.json"}) {
        fs::remove(folder / name);
        // The path exists but cannot be read as a file, which is a different failure from a
        // missing one or from bad JSON.
        fs::create_directory(folder / name);
        int complaints = 0;
        const GameplayTuning t = Load(complaints);
        EXPECT_GE(complaints, 1) << name;
        EXPECT_NE(Log::LastMessage().find("json"), std::string::npos) << Log::LastMessage();
        ExpectEverySpawnerCanSpawn(t);
        // Puts the file back, so the next round has one fault again and not two.
        RestoreAll();
    }
}

TEST_F(ContentFaultsTest, AnEmptyOrDamagedOrbTableStillLetsEverySaucerSpawnAndSaysWhichFileIsWrong) {
    // An empty table, text that does not parse, and a valid table with one kind. The last cannot
    // supply both a bonus and a regular kind, so the spawners can pass only if the load makes up
    // for what is missing.
    for (const char* text : {R"({"orbKinds": []})", "{ not json", R"({"orbKinds": [{"name": "Lonely"}]})"}) {
        Replace("orbs.json", text);
        int complaints = 0;
        const GameplayTuning t = Load(complaints);
        EXPECT_GE(complaints, 1) << text;
        EXPECT_NE(Log::LastMessage().find((folder / "orbs.json").string()), std::string::npos) << Log::LastMessage();
        ExpectEverySpawnerCanSpawn(t);
    }
}

TEST_F(ContentFaultsTest, ASpawnerThatNamesNoKnownKindUsesEveryKind) {
    // All other fields are left out on purpose: the single warning expected below shows that an
    // absent field is no fault, and that the two names are reported together in one line.
    Replace("spawners.json", R"({"normal": {"orbKinds": ["Bonus", "Typo"]}, "saucerModels": ["saucer/1"]})");
    int complaints = 0;
    const GameplayTuning t = Load(complaints);
    EXPECT_EQ(complaints, 1) << Log::LastMessage();
    EXPECT_NE(Log::LastMessage().find("normal"), std::string::npos) << Log::LastMessage();
    // An empty list stands for no restriction, which is how the saucer comes to use every kind.
    EXPECT_TRUE(t.normalSaucer.orbKinds.empty());
    ExpectEverySpawnerCanSpawn(t);
}

// One value to be refused. `pointer` and `path` name the same place in two notations:
// "/orbKinds/1/maxHp" for writing into the JSON, "orbKinds[1].maxHp" for the log.
struct BadNumber {
    const char* file;
    /// Where in the shipped file the value goes, and the value.
    const char* pointer;
    // JSON text and not a number, so a case can also hold a list of curve points or an integer too
    // large for the field.
    const char* value;
    /// The path the log names.
    const char* path;
    /// The field after the load: its default, since the file's value is refused.
    std::function<float(const GameplayTuning&)> read;
    // Compared exactly, which works because both sides come from the same default through the same
    // calculation. Integer fields are converted to float to fit.
    float expected;
};

TEST_F(ContentFaultsTest, NumbersOutOfTheirFieldsRangeAreRefusedByPathAndKeepTheirDefaults) {
    // Read at 30, between the points 1 and 50 of one bad curve, so a curve that was accepted in
    // part would show.
    const auto kindMinHp = [](const GameplayTuning& t) { return t.orbKinds[1].minHp.Evaluate(30.f); };
    const auto kindMaxHp = [](const GameplayTuning& t) { return t.orbKinds[1].maxHp.Evaluate(30.f); };
    const auto saucerCap = [](const GameplayTuning& t) { return t.normalSaucer.weightCap.Evaluate(10.f); };
    const auto onScreen = [](const GameplayTuning& t) { return static_cast<float>(t.normalSaucer.maxWeightOnScreen); };
    const auto weight = [](const GameplayTuning& t) { return static_cast<float>(t.orbTemplates[1].weight); };
    const auto saucerHeight = [](const GameplayTuning& t) { return t.normalSaucer.height; };
    // The bad list has one good pair beside the bad one. A size of 0 shows that the list is
    // refused whole.
    const auto forces = [](const GameplayTuning& t) {
        return static_cast<float>(t.orbTemplates[1].spawnForces.size());
    };
    // Taken from default-made objects and not written as numbers, so the cases follow when a
    // default is changed.
    const float defaultMinHp = OrbKindTuning{}.minHp.Evaluate(30.f);
    const float defaultOnScreen = static_cast<float>(SpawnerTuning{}.maxWeightOnScreen);
    // The integers are chosen to look harmless if cut to 32 bits: 4294967298 is 2^32 + 2 and would
    // become 2, 4294967301 would become 5, and -4294967295 would become 1. They have to be checked
    // before they are narrowed. Among the reals, 1e39 is beyond what a float can hold, while 1e30
    // and 1e12 fit into one and must be refused by the field's own range.
    const BadNumber cases[] = {
        {"orbs.json", "/orbKinds/1/maxHp", "1e30", "orbKinds[1].maxHp", kindMaxHp,
         OrbKindTuning{}.maxHp.Evaluate(30.f)},
        {"orbs.json", "/orbKinds/1/minHp", "[[1, 5], [50, 1e30]]", "orbKinds[1].minHp", kindMinHp, defaultMinHp},
        {"orbs.json", "/orbKinds/1/minHp", R"([{"t": 1, "v": 5, "out": 1e12}, [90, 6]])", "orbKinds[1].minHp",
         kindMinHp, defaultMinHp},
        {"orbs.json", "/orbKinds/1/minHp", "[[1e39, 5]]", "orbKinds[1].minHp", kindMinHp, defaultMinHp},
        {"orbs.json", "/orbKinds/1/minHp", "-3", "orbKinds[1].minHp", kindMinHp, defaultMinHp},
        {"orbs.json", "/orbTemplates/1/spawnForces", "[[1e39, 3], [1, 3]]", "orbTemplates[1].spawnForces", forces, 0.f},
        {"orbs.json", "/orbTemplates/1/weight", "4294967298", "orbTemplates[1].weight", weight, 1.f},
        // Values a level cannot end with: no weight, a saucer too low or too high to spawn.
        {"orbs.json", "/orbTemplates/1/weight", "0", "orbTemplates[1].weight", weight, 1.f},
        {"spawners.json", "/normal/height", "2.4", "normal.height", saucerHeight, SpawnerTuning{}.height},
        {"spawners.json", "/normal/height", "1", "normal.height", saucerHeight, SpawnerTuning{}.height},
        {"spawners.json", "/normal/height", "5.6", "normal.height", saucerHeight, SpawnerTuning{}.height},
        {"spawners.json", "/endless/height", "-10", "endless.height",
         [](const GameplayTuning& t) { return t.endlessSaucer.height; }, SpawnerTuning{}.height},
        {"spawners.json", "/normal/spawningWeightCap", "1e30", "normal.spawningWeightCap", saucerCap,
         SpawnerTuning{}.weightCap.Evaluate(10.f)},
        {"spawners.json", "/normal/maxWeightOnScreen", "4294967301", "normal.maxWeightOnScreen", onScreen,
         defaultOnScreen},
        {"spawners.json", "/normal/maxWeightOnScreen", "18446744073709551615", "normal.maxWeightOnScreen", onScreen,
         defaultOnScreen},
        {"spawners.json", "/normal/maxWeightOnScreen", "-4294967295", "normal.maxWeightOnScreen", onScreen,
         defaultOnScreen},
        {"bosses.json", "/normal/0/maxHp", "[[1, 200], [2, 1e30]]", "normal[0].maxHp",
         [](const GameplayTuning& t) { return t.normalBosses[0].maxHp.Evaluate(2.f); },
         BossTuning{}.maxHp.Evaluate(2.f)},
    };
    for (const BadNumber& c : cases) {
        // The case before may have spoiled a different file, which would add its own warning to
        // this one.
        RestoreAll();
        // Starts from the shipped file each time, so the one value written below is the only
        // difference.
        nlohmann::json doc = nlohmann::json::parse(std::ifstream(Paths::Content("gameplay") / c.file));
        doc[nlohmann::json::json_pointer(c.pointer)] = nlohmann::json::parse(c.value);
        Replace(c.file, doc.dump());
        int complaints = 0;
        const GameplayTuning t = Load(complaints);
        const std::string message = Log::LastMessage();
        // Exactly one line: a refused value must not set off further warnings about the fields
        // around it.
        EXPECT_EQ(complaints, 1) << c.pointer << " " << c.value << "\n" << message;
        EXPECT_NE(message.find(c.path), std::string::npos) << c.value << "\n" << message;
        EXPECT_NE(message.find(c.file), std::string::npos) << message;
        EXPECT_EQ(c.read(t), c.expected) << c.pointer << " " << c.value;
    }
}

}  // namespace
}  // namespace moo::test
