/*
 * Checks that a record survives a round trip through an XML file, and that a missing, foreign,
 * half-written or damaged file gives a defined result. The tests share one small record whose
 * defaulted equality compares all its fields at once. Each works in the fixture's folder: it puts
 * a file there, loads it, and in the save tests also looks at the side files a write leaves next
 * to the record.
 */
#include "economy/XMLUtilities.h"

#include "platform/core/Log.h"

#include "platform/storage/TempDataFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace moo::test {
namespace {

struct Progress {
    std::int32_t normalLevel = 1;
    std::int32_t destroyedOrbs = 0;
    std::optional<std::vector<std::int32_t>> unlocked;

    bool operator==(const Progress&) const = default;
    // The names given here are the ones the XML uses: the hand-written texts below hold a Progress
    // element with a normalLevel element inside, so renaming a field breaks their reading.
    static constexpr auto Describe() {
        return DescribeRecord<Progress>("Progress", MOO_FIELD(Progress, normalLevel),
                                        MOO_FIELD(Progress, destroyedOrbs), MOO_FIELD(Progress, unlocked));
    }
};

using XMLUtilitiesTest = TempDataFolder;

TEST_F(XMLUtilitiesTest, WrittenRecordReadsBack) {
    const Progress saved{12, 3400, std::vector<std::int32_t>{2, 5}};
    ASSERT_TRUE(XMLUtilities::WriteInXML(folder / "progress.xml", saved));
    EXPECT_EQ(XMLUtilities::LoadFromXML<Progress>(folder / "progress.xml"), saved);
    // The second record is the shorter one, with no unlocked list. Anything left over from the
    // first write would make the comparison fail.
    ASSERT_TRUE(XMLUtilities::WriteInXML(folder / "progress.xml", Progress{}));
    EXPECT_EQ(XMLUtilities::LoadFromXML<Progress>(folder / "progress.xml"), Progress{}) << "overwritten";
}

TEST_F(XMLUtilitiesTest, MissingFileGivesTheFallbackWhenOneIsGiven) {
    EXPECT_FALSE(XMLUtilities::LoadFromXML<Progress>(folder / "none.xml"));
    const auto fallback = XMLUtilities::LoadFromXML<Progress>(folder / "none.xml", [] { return Progress{40, 0, {}}; });
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->normalLevel, 40);
}

TEST_F(XMLUtilitiesTest, FileOfAnotherTypeGivesNoneAndALogLine) {
    std::ofstream(folder / "wallet.xml") << "<Wallet><normalLevel>3</normalLevel></Wallet>";
    // The counter is a running total, so the test compares the difference and not the absolute
    // value.
    const int warnings = Log::WarningCount();
    EXPECT_FALSE(XMLUtilities::LoadFromXML<Progress>(folder / "wallet.xml", [] { return Progress{}; }))
        << "the fallback is for a missing file only";
    EXPECT_EQ(Log::WarningCount(), warnings + 1);
}

TEST_F(XMLUtilitiesTest, ASaveKilledPartWayLeavesTheLastRecordReadable) {
    const std::filesystem::path file = folder / "progress.xml";
    const Progress saved{12, 3400, std::vector<std::int32_t>{2, 5}};
    ASSERT_TRUE(XMLUtilities::WriteInXML(file, saved));
    // What a kill during the next save leaves: a truncated temporary file beside the record.
    const std::string next = RecordXml::ToXml(Progress{13, 3500, {}});
    std::ofstream(file.string() + ".tmp") << next.substr(0, next.size() / 2);
    EXPECT_EQ(XMLUtilities::LoadFromXML<Progress>(file), saved);

    // The stale temporary file must not block this write, and must be gone after it. The write
    // also keeps the level 12 record as the previous version, which the last load falls back to
    // once the main file is removed.
    ASSERT_TRUE(XMLUtilities::WriteInXML(file, Progress{13, 3500, {}}));
    EXPECT_EQ(XMLUtilities::LoadFromXML<Progress>(file), (Progress{13, 3500, {}}));
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    // A kill between the two renames leaves only the kept version, and that is the last record.
    std::filesystem::remove(file);
    EXPECT_EQ(XMLUtilities::LoadFromXML<Progress>(file), saved);
}

TEST_F(XMLUtilitiesTest, ADamagedRecordIsMovedAsideByTheNextWrite) {
    const std::filesystem::path file = folder / "progress.xml";
    std::ofstream(file) << "<Progress><normalLevel>4";
    EXPECT_FALSE(XMLUtilities::LoadFromXML<Progress>(file));
    // The unreadable file does not make the write fail. Its bytes are kept under a numbered name,
    // so the text can still be recovered.
    ASSERT_TRUE(XMLUtilities::WriteInXML(file, Progress{}));
    std::ifstream aside(file.string() + ".damaged-1");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), "<Progress><normalLevel>4");
}

TEST_F(XMLUtilitiesTest, ReadsATextAsset) {
    const TextAsset asset{"start", "<Progress><normalLevel>7</normalLevel></Progress>"};
    const auto read = XMLUtilities::LoadFromXML<Progress>(asset);
    ASSERT_TRUE(read);
    // Fields absent from the text keep their defaults: zero orbs and no list at all, which differs
    // from an empty list.
    EXPECT_EQ(*read, (Progress{7, 0, std::nullopt}));
}

}  // namespace
}  // namespace moo::test
