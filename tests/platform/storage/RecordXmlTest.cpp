/*
 * Checks that a described record survives being written as XML and read back, and that XML which
 * doesn't fit the record is refused with a message naming the cause. Element names come from the
 * names given in Describe. The record mixes a list, numbers, a flag and a text, so each kind of
 * field passes through both directions.
 */
#include "platform/storage/RecordXml.h"

#include <gmock/gmock.h>

namespace moo::test {
namespace {

using ::testing::HasSubstr;

struct Unlocks {
    // Optional, so that a list that was never set can be told from an empty one.
    std::optional<std::vector<std::int32_t>> unlocked;
    std::int32_t version = 1;
    float ratio = 0.5f;
    bool seen = false;
    std::string label = "none";

    bool operator==(const Unlocks&) const = default;
    static constexpr auto Describe() {
        return DescribeRecord<Unlocks>("Unlocks", MOO_FIELD(Unlocks, unlocked), MOO_FIELD(Unlocks, version),
                                       MOO_FIELD(Unlocks, ratio), MOO_FIELD(Unlocks, seen), MOO_FIELD(Unlocks, label));
    }
};

TEST(RecordXmlTest, RoundTripKeepsEveryField) {
    // The label holds characters that XML must escape, and 1.25 is exact in binary, so the
    // comparison of the whole record can be exact.
    const Unlocks original{std::vector<std::int32_t>{4, 1, 9}, -3, 1.25f, true, "Cows & <Weapons>"};
    const std::string xml = RecordXml::ToXml(original);
    EXPECT_THAT(xml, HasSubstr("<Unlocks>"));
    EXPECT_THAT(xml, HasSubstr("<int>4</int>"));
    EXPECT_THAT(xml, HasSubstr("<ratio>1.25</ratio>"));

    Unlocks read;
    std::string error;
    ASSERT_TRUE(RecordXml::FromXml(xml, read, error)) << error;
    EXPECT_EQ(read, original);
}

TEST(RecordXmlTest, AbsentListIsAnAbsentElement) {
    const std::string xml = RecordXml::ToXml(Unlocks{});
    EXPECT_THAT(xml, ::testing::Not(HasSubstr("unlocked")));
    // Starts with a list on purpose. Reading into a record already in use doesn't clear a list
    // that was absent when written; only a fresh record gives the absent list back.
    Unlocks read{std::vector<std::int32_t>{1}};
    std::string error;
    ASSERT_TRUE(RecordXml::FromXml(xml, read, error));
    EXPECT_EQ(read.unlocked, (std::vector<std::int32_t>{1})) << "a missing element keeps the value";
}

struct BadCase {
    const char* xml;
    const char* reason;
};

// GoogleTest prints a failing parameter with this operator, found through the namespace of
// BadCase; without it the message would show raw bytes.
std::ostream& operator<<(std::ostream& out, const BadCase& c) { return out << c.xml; }

class RecordXmlRejects : public ::testing::TestWithParam<BadCase> {};

TEST_P(RecordXmlRejects, WithAReason) {
    Unlocks read;
    std::string error;
    EXPECT_FALSE(RecordXml::FromXml(GetParam().xml, read, error));
    EXPECT_THAT(error, HasSubstr(GetParam().reason));
}

// The reason is looked for inside the message: a wrong root is named by what was found, a bad
// value by its field. 99999999999 is a number, but it is over 2147483647, the largest 32-bit
// value, so it is refused and not cut down.
INSTANTIATE_TEST_SUITE_P(Cases, RecordXmlRejects,
                         ::testing::Values(BadCase{"<Unlocks><version>1", "not XML"},
                                           BadCase{"<Wallet><version>1</version></Wallet>", "<Wallet>"},
                                           BadCase{"<Unlocks><version>one</version></Unlocks>", "<version>"},
                                           BadCase{"<Unlocks><version>99999999999</version></Unlocks>", "<version>"},
                                           BadCase{"<Unlocks><unlocked><long>1</long></unlocked></Unlocks>",
                                                   "<unlocked>"},
                                           BadCase{"<Unlocks><seen>maybe</seen></Unlocks>", "<seen>"}));

}  // namespace
}  // namespace moo::test
