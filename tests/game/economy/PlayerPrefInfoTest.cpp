/*
 * Pins the preference keys and the text form in which dates are stored, because a changed key or
 * format would make values already stored unreadable. A moment goes through ToBinDate to a decimal
 * count of 100-nanosecond ticks, and FromBinDate turns such text back into a moment or yields an
 * empty optional. The cases go from fixed texts to round trips, then to texts and moments that
 * must be refused.
 */
#include "economy/PlayerPrefInfo.h"

#include <gtest/gtest.h>

namespace moo::test {
namespace {

using namespace std::chrono;

TEST(PlayerPrefInfoTest, SharedKeysAndDefaults) {
    EXPECT_EQ(PlayerPrefInfo::WeaponModelIndex, "WeaponIndex");
    EXPECT_EQ(PlayerPrefInfo::PlayerModelIndex, "PlayerIndex");
    EXPECT_EQ(PlayerPrefInfo::BackgroundIndex, "BackgroundIndex");
    EXPECT_EQ(PlayerPrefInfo::IdleDate, "IdleDate");
    EXPECT_EQ(PlayerPrefInfo::WeaponDefaultIndex, 0);
    EXPECT_EQ(PlayerPrefInfo::PlayerDefaultIndex, 0);
    EXPECT_EQ(PlayerPrefInfo::BackgroundDefaultIndex, 0);
}

TEST(PlayerPrefInfoTest, BinDateCountsTicksSinceYearOneWithTheLocalMark) {
    // 1970-01-01 is 621355968000000000 ticks after 0001-01-01; the top bit makes the value negative.
    EXPECT_EQ(PlayerPrefInfo::ToBinDate(system_clock::time_point{}), "-8602016068854775808");
    // One second is 10,000,000 ticks. Under the mark a later moment is a larger number, so the
    // negative value moves toward zero.
    EXPECT_EQ(PlayerPrefInfo::ToBinDate(system_clock::time_point{seconds(1)}), "-8602016068844775808");
    EXPECT_EQ(PlayerPrefInfo::CurrentBinDate().front(), '-');
}

TEST(PlayerPrefInfoTest, BinDateReadsBackTheSameInstant) {
    // A microsecond is exactly 10 ticks, so nothing is lost on the way; finer digits of the clock
    // could not be compared for equality.
    const auto now = time_point_cast<microseconds>(system_clock::now());
    const auto back = PlayerPrefInfo::FromBinDate(PlayerPrefInfo::ToBinDate(now));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, now);

    const auto earlier = PlayerPrefInfo::FromBinDate(PlayerPrefInfo::ToBinDate(now - minutes(90)));
    ASSERT_TRUE(earlier);
    EXPECT_EQ(duration_cast<minutes>(*back - *earlier).count(), 90);
}

TEST(PlayerPrefInfoTest, UniversalFormAndBadTexts) {
    // Without the local mark the ticks are read as they stand.
    EXPECT_EQ(PlayerPrefInfo::FromBinDate("621355968000000000"), system_clock::time_point{});
    EXPECT_FALSE(PlayerPrefInfo::FromBinDate(""));
    EXPECT_FALSE(PlayerPrefInfo::FromBinDate("yesterday"));
    // One digit longer than the epoch text above, which puts it outside 64 bits. It must be
    // refused, not wrapped.
    EXPECT_FALSE(PlayerPrefInfo::FromBinDate("-86020160688547758081"));
}

TEST(PlayerPrefInfoTest, MomentsTheClockCannotHoldReadAsAbsent) {
    // Year 1 ("0"), year 1600 and year 9999 are outside what the clock spans; 2100 is inside.
    constexpr std::int64_t TicksPerYear = 315'569'520'000'000;  // 365.2425 days
    for (const std::int64_t year : {1, 1600, 9999})
        EXPECT_FALSE(PlayerPrefInfo::FromBinDate(std::to_string((year - 1) * TicksPerYear))) << "year " << year;
    EXPECT_FALSE(PlayerPrefInfo::FromBinDate("0"));
    const auto in2100 = PlayerPrefInfo::FromBinDate(std::to_string(2099 * TicksPerYear));
    ASSERT_TRUE(in2100);
    // Year 2100 starts 2099 years after year 1, and 1970 starts 1969 years after it, which leaves
    // 130. The tolerance covers the few hours between average and calendar years.
    EXPECT_NEAR(duration_cast<hours>(in2100->time_since_epoch()).count() / (24 * 365.2425), 130.0, 0.1);
}

}  // namespace
}  // namespace moo::test
