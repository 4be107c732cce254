// Parsing the label markup.

#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

namespace moo {
namespace {

// Builds the expected run for a stretch of text. The icon index of -1 marks it as text, and an
// empty colour means that no colour tag applies.
RichRun Text(std::string s, bool bold = false, std::optional<Color> color = std::nullopt) {
    return RichRun{std::move(s), -1, bold, color};
}
// An icon run carries no text and no colour, only its index and the bold flag.
RichRun Icon(int index, bool bold = false) { return RichRun{{}, index, bold, std::nullopt}; }

struct ParseCase {
    const char* source;
    std::vector<RichRun> expected;
};

// Tags that are understood change the style and leave no run of their own. Closing an inner colour
// returns to the outer one, so "c" is red again after the green "b". Text that only looks like a
// tag joins its neighbours in one run, and a stray closing tag is dropped.
TEST(RichText, ParsesTagsAndKeepsUnknownOnesAsText) {
    const Color red = Color::FromBytes(255, 0, 0);
    // The alpha of 128 is the 80 in #00ff0080.
    const Color green = Color::FromBytes(0, 255, 0, 128);
    const ParseCase cases[] = {
        {"plain words", {Text("plain words")}},
        {"", {}},
        {"<b>Bold</b> then plain", {Text("Bold", true), Text(" then plain")}},
        {"<color=#ff0000>red</color> back", {Text("red", false, red), Text(" back")}},
        {"<color=#00ff0080><b>both</b></color>", {Text("both", true, green)}},
        {"<color=#ff0000>a<color=#00ff0080>b</color>c</color>",
         {Text("a", false, red), Text("b", false, green), Text("c", false, red)}},
        {"<sprite=0> 250", {Icon(0), Text(" 250")}},
        {"<sprite = 1>5", {Icon(1), Text("5")}},
        {"<  sprite=  0 >x", {Icon(0), Text("x")}},
        {"<SPRITE=1>", {Icon(1)}},
        {"<sprite=0>   <sprite=1>", {Icon(0), Text("   "), Icon(1)}},
        {"<i>slanted</i>", {Text("<i>slanted</i>")}},
        {"<sprite=x> and <color=#zzzzzz>", {Text("<sprite=x> and <color=#zzzzzz>")}},
        {"1 < 2 and 3 > 2", {Text("1 < 2 and 3 > 2")}},
        {"open < <b>b</b>", {Text("open < "), Text("b", true)}},
        {"no close <b", {Text("no close <b")}},
        {"</b>stray closing", {Text("stray closing")}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(RichText::Parse(c.source), c.expected);
    }
}

// The whole source comes back as one run, with no style taken from the tags.
TEST(RichText, PlainKeepsTagsAsWritten) {
    EXPECT_EQ(RichText::Plain("<b>x</b>"), std::vector<RichRun>{Text("<b>x</b>")});
}

}  // namespace
}  // namespace moo
