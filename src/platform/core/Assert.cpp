/*
 * Reports a failed condition to both the log and stderr, then aborts the process, so control never
 * returns to the caller.
 */
#include "platform/core/Assert.h"

#include "platform/core/Log.h"

#include <cstdio>
#include <cstdlib>

namespace moo::detail {

void AssertFailed(const char* condition, const char* file, int line, const std::string& why) {
    Log::Error("{}:{}: {} ({} does not hold)", file, line, why, condition);
    std::fprintf(stderr, "moo-barrage: %s:%d: %s (%s does not hold)\n", file, line, why.c_str(), condition);
    std::abort();
}

}  // namespace moo::detail
