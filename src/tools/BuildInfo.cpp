/*
 * Both answers come from preprocessor macros, fixed when this is compiled.
 */
#include "tools/BuildInfo.h"

namespace moo {

std::string BuildInfo::Version() { return MOO_VERSION; }

bool BuildInfo::IsDevelopmentBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

}  // namespace moo
