/*
 * Holds the schedule of reminders in one static State and mirrors it to a JSON file, which Store
 * rewrites whole after a change. Initialize(false) has to come before Schedule or CancelAll if
 * stored reminders are to survive, because Store writes only what is in memory. Nothing here
 * locks, so callers must not use it from several threads at once.
 */
#include "platform/services/LocalNotifications.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/storage/DurableFile.h"
#include "platform/storage/KeptFile.h"

#include <nlohmann/json.hpp>

namespace moo {
namespace {

struct State {
    bool initialized = false;
    std::vector<LocalNotifications::Notification> scheduled;
};

State& S() {
    static State state;
    return state;
}

std::filesystem::path File() { return Paths::Data("notifications.json"); }

void Store() {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& n : S().scheduled)
        list.push_back({{"title", n.title}, {"text", n.text}, {"due", n.dueUnixSeconds}});
    // Replaced whole, never through a link, readable by the player only.
    std::string error;
    if (!KeptFile::WriteWhole(File(), list.dump(), error)) Log::Error("notifications cannot be written: {}", error);
}

}  // namespace

void LocalNotifications::Initialize(bool cancelPending) {
    State& s = S();
    s.initialized = true;
    // Cleared before loading, so a second Initialize does not double the entries.
    s.scheduled.clear();
    if (cancelPending) {
        Store();
        return;
    }
    std::string text;
    std::string error;
    if (DurableFile::Read(File(), text, error) != DurableFile::ERead::Read) return;
    // With exceptions off, broken JSON gives a discarded value, which is not an array and so ends
    // in the warning below.
    const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    if (!list.is_array()) {
        Log::Warning("notifications file {} is unreadable; starting empty", File().string());
        return;
    }
    for (const auto& item : list) {
        if (!item.is_object()) continue;
        s.scheduled.push_back({item.value("title", ""), item.value("text", ""), item.value("due", std::int64_t{0})});
    }
}

bool LocalNotifications::Initialized() { return S().initialized; }

void LocalNotifications::Schedule(const Notification& notification) {
    S().scheduled.push_back(notification);
    Store();
}

void LocalNotifications::CancelAll() {
    S().scheduled.clear();
    Store();
}

std::vector<LocalNotifications::Notification> LocalNotifications::TakeDue(std::int64_t nowUnixSeconds) {
    std::vector<Notification> due;
    auto& list = S().scheduled;
    std::erase_if(list, [&](const Notification& n) {
        // Due at the very second counts: at 100, a reminder for 100 is taken and one for 101
        // stays.
        if (n.dueUnixSeconds > nowUnixSeconds) return false;
        due.push_back(n);
        return true;
    });
    // The file is rewritten only when something was taken, so frequent calls cost no disk write.
    if (!due.empty()) Store();
    return due;
}

std::size_t LocalNotifications::PendingCount() { return S().scheduled.size(); }

void LocalNotifications::Reset() { S() = State{}; }

}  // namespace moo
