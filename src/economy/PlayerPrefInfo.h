#pragma once
// Stored-settings keys that several parts of the game share, their defaults, and the date form of "IdleDate".

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace moo {

class PlayerPrefInfo {
public:
    static constexpr std::string_view WeaponModelIndex = "WeaponIndex";
    static constexpr int WeaponDefaultIndex = 0;
    static constexpr std::string_view PlayerModelIndex = "PlayerIndex";
    static constexpr int PlayerDefaultIndex = 0;
    static constexpr std::string_view BackgroundIndex = "BackgroundIndex";
    static constexpr int BackgroundDefaultIndex = 0;
    /// The moment the game was last seen running, in CurrentBinDate form.
    static constexpr std::string_view IdleDate = "IdleDate";

    /// Now as a signed decimal: 100 ns ticks since 0001-01-01 in universal time, top bit set to mark a
    /// local time (so the text is negative). Elapsed times between two values ignore time-zone changes.
    static std::string CurrentBinDate();
    static std::string ToBinDate(std::chrono::system_clock::time_point moment);
    /// The moment of a text in that form (also of the universal-time form without the top bit); none when the
    /// text is not one.
    static std::optional<std::chrono::system_clock::time_point> FromBinDate(std::string_view text);
};

}  // namespace moo
