#pragma once
// What the build says about itself: its version and whether it is a development build.

#include <string>

namespace moo {

class BuildInfo {
public:
    /// The project's version, as the build was configured ("0.1.0").
    static std::string Version();
    /// True in builds with assertions on (the debug and test builds).
    static bool IsDevelopmentBuild();
};

}  // namespace moo
