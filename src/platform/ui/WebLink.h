#pragma once
// Opens a web address with the system's handler. Only http and https addresses are opened: a link
// is a setting, and anything else (a file, a program's own scheme) could make the handler do more
// than show a page. Nothing is opened until the program says it runs on a desktop (a window run):
// a headless run or a test never starts a browser.

#include <string_view>

namespace moo {

class WebLink {
public:
    /// An http or https address with a host and no spaces or control characters.
    static bool IsWebAddress(std::string_view address);
    /// False, with a log line, when the address is not a web address or no handler took it.
    static bool Open(std::string_view address);
    /// Whether addresses reach the desktop's handler; off until a window run turns it on.
    static void AllowOpening(bool allowed);
    static bool OpeningAllowed();
};

}  // namespace moo
