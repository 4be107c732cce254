#pragma once
// Day-stamped counters in the stored settings: strings "<day>|<count>", the day written with the culture's
// short date pattern. A counter whose day is not today counts as a fresh day.

#include <string>
#include <string_view>

namespace moo {

class DailyPlayerPrefHandler {
public:
    /// Today's local date in the short date pattern.
    static std::string Today();
    /// Today with a count of 0: what a missing key reads as.
    static std::string DefaultValue();
    /// Whether one more use is allowed today under a daily limit of dailyValue; a counter of another day is
    /// reset to today with a count of 0 first.
    static bool IsValid(std::string_view playerPrefName, int dailyValue);
    /// Stores value (added to the stored count when additive) as today's count and flushes the settings.
    static void ChangeDailyValue(std::string_view playerPrefName, int value, bool additive);
};

}  // namespace moo
