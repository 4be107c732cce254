#include "economy/PlayerPrefInfo.h"

#include <charconv>
#include <cstdint>

namespace moo {
namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// Ticks from 0001-01-01 to 1970-01-01.
constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
constexpr std::uint64_t LocalKind = 0x8000'0000'0000'0000ULL;
constexpr std::uint64_t KindMask = 0xC000'0000'0000'0000ULL;
constexpr std::uint64_t TicksMask = ~KindMask;

}  // namespace

std::string PlayerPrefInfo::CurrentBinDate() { return ToBinDate(std::chrono::system_clock::now()); }

std::string PlayerPrefInfo::ToBinDate(std::chrono::system_clock::time_point moment) {
    const std::int64_t ticks = std::chrono::duration_cast<Ticks>(moment.time_since_epoch()).count() + UnixEpochTicks;
    const auto binary = static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | LocalKind);
    return std::to_string(binary);
}

std::optional<std::chrono::system_clock::time_point> PlayerPrefInfo::FromBinDate(std::string_view text) {
    std::int64_t binary = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), binary);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    const auto ticks = static_cast<std::int64_t>(static_cast<std::uint64_t>(binary) & TicksMask);
    // The clock's own unit is finer than a tick and spans fewer years (about 1678 to 2262 in
    // nanoseconds); a moment it cannot hold is no moment at all.
    using Clock = std::chrono::system_clock;
    const Ticks sinceEpoch(ticks - UnixEpochTicks);
    const auto limit = std::chrono::duration_cast<Ticks>(Clock::duration::max());
    if (sinceEpoch > limit || sinceEpoch < -limit) return std::nullopt;
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(sinceEpoch));
}

}  // namespace moo
