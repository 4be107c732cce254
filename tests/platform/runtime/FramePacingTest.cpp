// The window's frames a second: the display's rate held to the game's target and cap, and the
// resting rate only while little of the picture changes and the player has been quiet a moment;
// a picture at rest stays so while what changes in it grows with the longer frames.

#include "platform/runtime/FramePacing.h"

#include <gtest/gtest.h>

#include <string>

namespace moo::test {
namespace {

struct PaceCase {
    const char* name;
    FramePacing pacing;
    int framesPerSecond;
    bool resting;
};

FramePacing Pacing(int refresh, bool vsync, int target, int cap, float changed, double quiet, bool wasResting = false) {
    FramePacing p;
    p.refreshRate = refresh;
    p.vsync = vsync;
    p.target = target;
    p.cap = cap;
    p.changedShare = changed;
    p.secondsSinceEvent = quiet;
    p.wasResting = wasResting;
    return p;
}

class FramePacingRate : public ::testing::TestWithParam<PaceCase> {};

TEST_P(FramePacingRate, FollowsTheDisplayTheGameAndThePicture) {
    const PaceCase& c = GetParam();
    EXPECT_EQ(c.pacing.FramesPerSecond(), c.framesPerSecond);
    EXPECT_EQ(c.pacing.Resting(), c.resting);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FramePacingRate,
    ::testing::Values(PaceCase{"Playing", Pacing(60, false, 0, 0, 1.f, 5.0), 60, false},
                      PaceCase{"TargetWithoutVsync", Pacing(144, false, 60, 0, 1.f, 5.0), 60, false},
                      PaceCase{"VsyncPacesItself", Pacing(144, true, 60, 0, 1.f, 5.0), 144, false},
                      PaceCase{"BatterySaverCap", Pacing(60, true, 0, 30, 1.f, 5.0), 30, false},
                      PaceCase{"KeptPictureQuietPlayer", Pacing(60, false, 0, 0, 0.f, 5.0), 30, true},
                      PaceCase{"IdleAnimationQuietPlayer", Pacing(60, false, 0, 0, 0.05f, 1.0), 30, true},
                      PaceCase{"RestingUnderALowerCap", Pacing(60, false, 0, 20, 0.f, 5.0), 20, true},
                      PaceCase{"APressJustNow", Pacing(60, false, 0, 0, 0.f, 0.2), 60, false},
                      PaceCase{"MuchOfThePictureMoves", Pacing(60, false, 0, 0, 0.5f, 5.0), 60, false},
                      // What comes to rest at a share stays at rest at up to twice it.
                      PaceCase{"TooMuchToComeToRest", Pacing(60, false, 0, 0, 0.2f, 5.0), 60, false},
                      PaceCase{"LittleEnoughToStayAtRest", Pacing(60, false, 0, 0, 0.2f, 5.0, true), 30, true},
                      PaceCase{"TooMuchToStayAtRest", Pacing(60, false, 0, 0, 0.3f, 5.0, true), 60, false},
                      PaceCase{"APressWakesARestingPicture", Pacing(60, false, 0, 0, 0.f, 0.1, true), 60, false}),
    [](const ::testing::TestParamInfo<PaceCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace moo::test
