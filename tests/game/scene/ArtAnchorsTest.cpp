// The art anchors fall back field by field: one bad value costs only itself.

#include "platform/core/Log.h"
#include "scene/ArtAnchors.h"
#include "scene/CowRig.h"

#include <gtest/gtest.h>

namespace moo::test {
namespace {

// Reads a cow rig from hand-written JSON and then from no JSON at all, and checks which placements
// come from the data and which stay built in. The log's warning count is shared state, so both
// tests take it just before the read and compare the difference.
TEST(ArtAnchorsTest, ABadFieldKeepsItsBuiltInValueAndTheOthersAreRead) {
    const ArtAnchors anchors(nlohmann::json::parse(R"({"cow": {
        "groundY": 300, "weaponMount": [1, 2, 3],
        "parts": {"tail": {"rect": [1, 2, 3, 4], "pivot": "left"}, "body": {"rect": [5, 6, 7, 8], "pivot": [9, 10]}}}})"),
                             "anchors.json");
    const int warnings = Log::WarningCount();
    const CowRig rig = CowRig::Read(anchors);
    EXPECT_EQ(rig.groundY, 300.f);
    EXPECT_EQ(rig.tail.rect.w, 3.f);
    EXPECT_EQ(rig.tail.pivot, (Vector2{50, 114})) << "not two numbers: built in";
    EXPECT_EQ(rig.body.pivot, (Vector2{9, 10}));
    EXPECT_EQ(rig.weaponMount, (Vector2{118, 90})) << "three numbers for a point: built in";
    EXPECT_EQ(rig.head.rect.w, 128.f) << "missing: built in";
    // One line per bad or missing field: tail.pivot, weaponMount, and the four missing parts' two fields.
    EXPECT_EQ(Log::WarningCount() - warnings, 2 + 4 * 2);
    // LastMessage gives the latest line, so this also fixes the order of the read: weaponMount has
    // to be reported after the parts.
    EXPECT_NE(Log::LastMessage().find("field cow.weaponMount expected 2 numbers"), std::string::npos)
        << Log::LastMessage();
}

TEST(ArtAnchorsTest, WithoutAFileEveryPlacementIsBuiltInAndQuiet) {
    const ArtAnchors anchors(nullptr, "anchors.json");
    const int warnings = Log::WarningCount();
    const CowRig rig = CowRig::Read(anchors);
    EXPECT_EQ(rig.groundY, 216.f);
    EXPECT_EQ(rig.head.pivot, (Vector2{178, 124}));
    // These lookups have no built-in value to fall back on, so they come back empty. They run
    // before the final count, which therefore covers them as well as the rig.
    EXPECT_FALSE(anchors.FindPoint("weapon.blaster.muzzles"));
    EXPECT_TRUE(anchors.Points("weapon.blaster.muzzles").empty());
    EXPECT_EQ(Log::WarningCount(), warnings) << "the unreadable file was reported once, when it was read";
}

}  // namespace
}  // namespace moo::test
