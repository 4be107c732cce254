/*
 * Checks that ParseObject rejects broken or non-object JSON and reports where it stopped through
 * its second argument.
 */
#include "platform/core/ContentFields.h"

#include <gmock/gmock.h>

namespace moo::test {
namespace {

using ::testing::HasSubstr;

TEST(ContentFieldsParse, ATextThatBreaksOffNamesThePathOfTheValueItStopsAt) {
    // Numbers such as 1e400 are well-formed but exceed a double's range, so parsing fails at a
    // known value: the third entry of "a" is reported as a[2].
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {R"({"orbTemplates": [{"name": "a"}, {"name": "b", "weight": 1e400}]})", "orbTemplates[1].weight: "},
        {R"({"normal": {"height": 1e400}})", "normal.height: "},
        {R"({"a": [1, 2, -1e999]})", "a[2]: "},
        {R"({"a": 1,})", "a"},
        {"[1, 2]", "not a JSON object"},
        {"", "unexpected end of input"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(ContentFields::ParseObject(c.text, why)) << c.text;
        EXPECT_THAT(why, HasSubstr(c.says)) << c.text;
    }
    std::string why;
    const auto parsed = ContentFields::ParseObject(R"({"weight": 2})", why);
    ASSERT_TRUE(parsed);
    EXPECT_EQ((*parsed)["weight"], 2);
}

}  // namespace
}  // namespace moo::test
