#pragma once
// Misuse of the engine's API stops a debug build at the call, naming what was wrong, as a physics
// engine's own checks do. Release builds compile the checks away; the engine then copes as it can.

#include <fmt/format.h>

#include <string>

namespace moo::detail {

[[noreturn]] void AssertFailed(const char* condition, const char* file, int line, const std::string& why);

}  // namespace moo::detail

#ifdef NDEBUG
#define MOO_ASSERT(condition, ...) static_cast<void>(0)
#else
#define MOO_ASSERT(condition, ...)      \
    ((condition) ? static_cast<void>(0) \
                 : ::moo::detail::AssertFailed(#condition, __FILE__, __LINE__, fmt::format(__VA_ARGS__)))
#endif
