/*
 * Checks a daily counter kept as one string, a short date and a count joined by a bar. IsValid
 * compares today's count with a limit, and ChangeDailyValue writes a new count under today's date.
 * The date text depends on the culture, so the fixture sets one before each test, and the storage
 * comes from the temporary data folder it derives from.
 */
#include "economy/DailyPlayerPrefHandler.h"

#include "platform/core/Log.h"
#include "platform/locale/Culture.h"
#include "platform/storage/SaveThread.h"
#include "platform/storage/StoredSettings.h"

#include "platform/storage/TempDataFolder.h"

#include <gtest/gtest.h>

#include <chrono>

namespace moo::test {
namespace {

constexpr const char* Key = "RewardedVideosToday";

class DailyPlayerPrefHandlerTest : public TempDataFolder {
protected:
    DailyPlayerPrefHandlerTest() { Culture::Use("en_US"); }
    // The culture is shared by the whole process, so it is handed back for the tests that follow.
    ~DailyPlayerPrefHandlerTest() override { Culture::UseEnvironment(); }

    static std::string Yesterday() {
        // Formatted by the same culture as Today, so that the two differ by the day and not by
        // their form.
        return Culture::FormatShortDate(std::chrono::system_clock::now() - std::chrono::hours(24));
    }
};

TEST_F(DailyPlayerPrefHandlerTest, TodayIsTheShortDateAndTheDefaultCountsZero) {
    EXPECT_EQ(DailyPlayerPrefHandler::Today(), Culture::FormatShortDate(std::chrono::system_clock::now()));
    EXPECT_EQ(DailyPlayerPrefHandler::DefaultValue(), DailyPlayerPrefHandler::Today() + "|0");
    Culture::Use("de_DE");
    EXPECT_EQ(DailyPlayerPrefHandler::Today().size(), 8u) << "dd.MM.yy";
    // The first separator comes right after a two digit day.
    EXPECT_EQ(DailyPlayerPrefHandler::Today()[2], '.');
}

struct ValidCase {
    const char* name;
    int storedCount;  // today's count; -1 for a missing key
    int limit;
    bool valid;
};

class DailyLimit : public DailyPlayerPrefHandlerTest, public ::testing::WithParamInterface<ValidCase> {};

TEST_P(DailyLimit, AllowsUsesBelowTheLimit) {
    // A negative count writes nothing, which leaves the key missing.
    if (GetParam().storedCount >= 0) {
        StoredSettings::SetString(Key, DailyPlayerPrefHandler::Today() + "|" + std::to_string(GetParam().storedCount));
    }
    EXPECT_EQ(DailyPlayerPrefHandler::IsValid(Key, GetParam().limit), GetParam().valid);
}

// The count has to be strictly below the limit: 2 of 3 passes and 3 of 3 does not, so a limit of 0
// allows nothing even on an unused day. The names become parts of test names, so they must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, DailyLimit,
                         ::testing::Values(ValidCase{"MissingKey", -1, 3, true}, ValidCase{"BelowLimit", 2, 3, true},
                                           ValidCase{"AtLimit", 3, 3, false}, ValidCase{"AboveLimit", 5, 3, false},
                                           ValidCase{"ZeroLimit", 0, 0, false}),
                         [](const ::testing::TestParamInfo<ValidCase>& c) { return std::string(c.param.name); });

TEST_F(DailyPlayerPrefHandlerTest, AnotherDayStartsAFreshCount) {
    StoredSettings::SetString(Key, Yesterday() + "|9");
    // More than a query: a value from another day is replaced in storage by today's date and zero,
    // so the old 9 does not count against the limit of 3.
    EXPECT_TRUE(DailyPlayerPrefHandler::IsValid(Key, 3));
    EXPECT_EQ(StoredSettings::GetString(Key), DailyPlayerPrefHandler::Today() + "|0");
}

TEST_F(DailyPlayerPrefHandlerTest, ChangeStoresTodaysCount) {
    StoredSettings::SetString(Key, DailyPlayerPrefHandler::Today() + "|2");
    // With true the amount is added, 2 plus 3 giving 5. With false it replaces the count, whatever
    // was stored.
    DailyPlayerPrefHandler::ChangeDailyValue(Key, 3, true);
    EXPECT_EQ(StoredSettings::GetString(Key), DailyPlayerPrefHandler::Today() + "|5");
    DailyPlayerPrefHandler::ChangeDailyValue(Key, 1, false);
    EXPECT_EQ(StoredSettings::GetString(Key), DailyPlayerPrefHandler::Today() + "|1");
}

TEST_F(DailyPlayerPrefHandlerTest, AdditiveChangeAddsToTheStoredCountWhateverItsDay) {
    StoredSettings::SetString(Key, Yesterday() + "|4");
    // Unlike IsValid, this does not drop the count of another day: 4 plus 1 is stored as today's
    // 5. A caller that wants a fresh count has to call IsValid first.
    DailyPlayerPrefHandler::ChangeDailyValue(Key, 1, true);
    EXPECT_EQ(StoredSettings::GetString(Key), DailyPlayerPrefHandler::Today() + "|5");
}

TEST_F(DailyPlayerPrefHandlerTest, ChangeIsFlushedAtOnce) {
    DailyPlayerPrefHandler::ChangeDailyValue(Key, 2, false);
    SaveThread::Instance().Flush();  // handed to the save thread at once; this waits for the disk
    // Looks at the file itself, because a read through StoredSettings could be answered from
    // memory.
    EXPECT_EQ(RowInFile(Key), DailyPlayerPrefHandler::Today() + "|2");
}

TEST_F(DailyPlayerPrefHandlerTest, UnreadableCountCountsAsZeroWithALogLine) {
    StoredSettings::SetString(Key, DailyPlayerPrefHandler::Today() + "|many");
    const int warnings = Log::WarningCount();
    // The limit of 1 is the smallest one that a count of zero passes.
    EXPECT_TRUE(DailyPlayerPrefHandler::IsValid(Key, 1));
    EXPECT_EQ(Log::WarningCount(), warnings + 1);
}

}  // namespace
}  // namespace moo::test
