/*
 * Puts an address through two gates before it reaches SDL: first its form, then a process-wide
 * switch that starts off. A refusal at either gate, or a failure in SDL, is logged and returned as
 * false.
 */
#include "platform/ui/WebLink.h"

#include "platform/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace moo {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // The size test comes first so that the comparison can't run past the end of a short text.
    // Only the text is lowered, so the prefix must be given in lower case.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char wanted, char got) { return std::tolower(static_cast<unsigned char>(got)) == wanted; });
}

bool opening = false;

}  // namespace

void WebLink::AllowOpening(bool allowed) { opening = allowed; }

bool WebLink::OpeningAllowed() { return opening; }

bool WebLink::IsWebAddress(std::string_view address) {
    std::string_view rest;
    if (StartsWithNoCase(address, "https://"))
        rest = address.substr(8);
    else if (StartsWithNoCase(address, "http://"))
        rest = address.substr(7);
    else
        return false;
    const bool clean = std::none_of(address.begin(), address.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
    // The host ends at the first slash, question mark or hash. With "?q" or ":80" right after the
    // scheme there is no host name, and the address is refused.
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    return clean && !host.empty() && host.front() != '@' && host.front() != ':';
}

bool WebLink::Open(std::string_view address) {
    if (!IsWebAddress(address)) {
        Log::Warning("link not opened: \"{}\" is not an http or https address", address);
        return false;
    }
    const std::string text(address);
    if (!opening) {
        Log::Info("link not opened in a run without a desktop: {}", text);
        return false;
    }
    if (SDL_OpenURL(text.c_str()) != 0) {
        Log::Warning("link not opened: {} ({})", text, SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace moo
