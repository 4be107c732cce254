/*
 * Stores a count together with its day in one string, so a new day is noticed on reading and no
 * timer is needed. Both public operations go through Read, which turns damaged text into a count
 * of 0.
 */
#include "economy/DailyPlayerPrefHandler.h"

#include "platform/core/Log.h"
#include "platform/locale/Culture.h"
#include "platform/storage/StoredSettings.h"

#include <charconv>
#include <chrono>

namespace moo {
namespace {

constexpr char Separator = '|';

struct Stamp {
    std::string day;
    int count = 0;
};

Stamp Read(std::string_view key) {
    const std::string text = StoredSettings::GetString(key, DailyPlayerPrefHandler::DefaultValue());
    const std::size_t bar = text.find(Separator);
    // Without a bar, find gives npos and substr keeps the whole text as the day.
    Stamp stamp{text.substr(0, bar), 0};
    if (bar == std::string::npos) {
        Log::Warning("daily counter {} holds \"{}\", not <day>|<count>; it counts as 0", key, text);
        return stamp;
    }
    const std::string_view number = std::string_view(text).substr(bar + 1);
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), stamp.count);
    // The whole rest must be a number: "12x" parses as 12 but stops early, so the count is put
    // back to 0. Empty or overflowing text fails too.
    if (ec != std::errc() || end != number.data() + number.size()) {
        Log::Warning("daily counter {} holds \"{}\", whose count is not a number; it counts as 0", key, text);
        stamp.count = 0;
    }
    return stamp;
}

}  // namespace

std::string DailyPlayerPrefHandler::Today() { return Culture::FormatShortDate(std::chrono::system_clock::now()); }

std::string DailyPlayerPrefHandler::DefaultValue() { return Today() + Separator + "0"; }

bool DailyPlayerPrefHandler::IsValid(std::string_view playerPrefName, int dailyValue) {
    const Stamp stamp = Read(playerPrefName);
    if (stamp.day == Today()) return stamp.count < dailyValue;
    ChangeDailyValue(playerPrefName, 0, false);
    return true;
}

void DailyPlayerPrefHandler::ChangeDailyValue(std::string_view playerPrefName, int value, bool additive) {
    // The stored day is not compared here, so IsValid has to run first: yesterday's 3 plus 1 would
    // become today's 4.
    if (additive) value += Read(playerPrefName).count;
    StoredSettings::SetString(playerPrefName, Today() + Separator + std::to_string(value));
    StoredSettings::Save();
}

}  // namespace moo
