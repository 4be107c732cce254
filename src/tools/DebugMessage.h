#pragma once
// Coloured prefixes for messages to designers and developers, written to the console in
// development builds only.

#include <string>
#include <string_view>

namespace moo {

class DebugMessage {
public:
    static constexpr std::string_view forDesigners = "<b><color=#FFFF00>FOR DESIGNERS: </color></b>";
    static constexpr std::string_view forDevelopers = "<b><color=#FF8800>FOR DEVELOPERS: </color></b>";
    static constexpr std::string_view dbError = "<b><color=#FF0088>DB ERROR: </color></b>";

    static void DesignError(std::string_view msg);
    static void DevError(std::string_view msg);
    /// The prefixed message, in every build; logged in development builds.
    static std::string DBError(std::string_view msg);
};

}  // namespace moo
