#pragma once
// Local notifications: reminders scheduled for later, kept in the data folder so that a desktop
// session can show the ones that fell due while the game was closed.

#include <cstdint>
#include <string>
#include <vector>

namespace moo {

class LocalNotifications {
public:
    struct Notification {
        std::string title;
        std::string text;
        std::int64_t dueUnixSeconds = 0;
    };

    /// Loads the scheduled notifications; cancelPending drops them instead.
    static void Initialize(bool cancelPending);
    static bool Initialized();
    static void Schedule(const Notification& notification);
    static void CancelAll();
    /// Notifications whose time has come; they are removed from the schedule.
    static std::vector<Notification> TakeDue(std::int64_t nowUnixSeconds);
    static std::size_t PendingCount();
    /// Forgets the schedule in memory (what is stored stays) until the next Initialize.
    static void Reset();
};

}  // namespace moo
