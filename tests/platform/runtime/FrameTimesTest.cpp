// The run's frame figures: the median and the 99th percentile by nearest rank, to 10 µs, the frames
// over twice the median, and the spikes over twice the median of the second before them.

#include "platform/runtime/FrameTimes.h"

#include <gtest/gtest.h>

#include <vector>

namespace moo::test {
namespace {

struct FiguresCase {
    const char* name;
    std::vector<double> ms;
    double median;
    double p99;
    double worst;
    long overTwiceMedian;
};

class FrameTimesFigures : public ::testing::TestWithParam<FiguresCase> {};

TEST_P(FrameTimesFigures, ReadByNearestRank) {
    FrameTimes times;
    for (double ms : GetParam().ms) times.Add(ms);
    const FrameStats s = times.Stats();
    EXPECT_EQ(s.frames, static_cast<long>(GetParam().ms.size()));
    EXPECT_NEAR(s.msMedian, GetParam().median, 0.011);
    EXPECT_NEAR(s.msP99, GetParam().p99, 0.011);
    EXPECT_DOUBLE_EQ(s.msWorst, GetParam().worst);
    EXPECT_EQ(s.overTwiceMedian, GetParam().overTwiceMedian);
}

std::vector<double> Frames(int cheap, double cheapMs, int dear, double dearMs) {
    std::vector<double> ms(static_cast<std::size_t>(cheap), cheapMs);
    ms.insert(ms.end(), static_cast<std::size_t>(dear), dearMs);
    return ms;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameTimesFigures,
    ::testing::Values(FiguresCase{"OneFrame", {4.0}, 4.0, 4.0, 4.0, 0},
                      // One spike in a hundred frames is the 99th percentile's edge: it stays below it.
                      FiguresCase{"OneSpikeInAHundred", Frames(99, 2.0, 1, 50.0), 2.0, 2.0, 50.0, 1},
                      FiguresCase{"TwoSpikesInAHundred", Frames(98, 2.0, 2, 50.0), 2.0, 50.0, 50.0, 2},
                      // Twice the median exactly is no spike yet; a slow frame beyond it is one.
                      FiguresCase{"AtTwiceTheMedian", {2.0, 2.0, 4.0, 4.0, 2.0, 150.0}, 2.0, 150.0, 150.0, 1},
                      // Frames of 100 ms and more are kept exactly, beyond the histogram.
                      FiguresCase{"SlowFramesExactly", Frames(1, 1.0, 9, 250.5), 250.5, 250.5, 250.5, 0},
                      FiguresCase{"MedianOfAnOddCount", {1.0, 3.0, 9.0}, 3.0, 9.0, 9.0, 1}),
    [](const ::testing::TestParamInfo<FiguresCase>& p) { return std::string(p.param.name); });

// A spike is a frame over twice the median of the second before it: a hitch counts, a heavier
// stretch of the run does not, and nothing counts before a second has been seen.
TEST(FrameTimesTest, SpikesAreMeasuredAgainstTheSecondBeforeThem) {
    FrameTimes hitch;
    for (int i = 0; i < 40; ++i) hitch.Add(i == 20 ? 9.0 : 1.0);  // within the first second
    for (int i = 0; i < 60; ++i) hitch.Add(1.0);
    hitch.Add(2.0);  // twice exactly: no spike yet
    hitch.Add(2.5);
    for (int i = 0; i < 60; ++i) hitch.Add(1.0);
    EXPECT_EQ(hitch.Stats().spikes, 1);

    FrameTimes heavier;
    for (int i = 0; i < 300; ++i) heavier.Add(1.0);
    for (int i = 0; i < 300; ++i) heavier.Add(1.0 + 3.0 * i / 300.0);  // a field filling up
    EXPECT_EQ(heavier.Stats().spikes, 0);
    EXPECT_GT(heavier.Stats().overTwiceMedian, 0) << "what the median alone counts";
}

TEST(FrameTimesTest, NoFramesGiveZeros) {
    const FrameStats s = FrameTimes{}.Stats();
    EXPECT_EQ(s.frames, 0);
    EXPECT_EQ(s.msMedian, 0.0);
    EXPECT_EQ(s.msP99, 0.0);
}

TEST(FrameTimesTest, TheMeanCountsEveryFrame) {
    FrameTimes times;
    for (double ms : {1.0, 2.0, 3.0, 10.0}) times.Add(ms);
    EXPECT_DOUBLE_EQ(times.Stats().msMean, 4.0);
}

}  // namespace
}  // namespace moo::test
