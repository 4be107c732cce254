/*
 * Replaces the ALSA library's error handler with one that formats the message and hands it to the
 * debug log, or does nothing in a build without ALSA.
 */
#include "platform/audio/detail/AlsaMessages.h"

#include "platform/core/Log.h"

#if MOO_HAS_ALSA
#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#endif

namespace moo::detail {

#if MOO_HAS_ALSA
namespace {

// ALSA's handler is printf-like, which the format attribute lets the compiler check.
__attribute__((format(printf, 5, 6))) void ToLog(const char* file, int line, const char* function, int error,
                                                 const char* format, ...) {
    char message[512];
    va_list args;
    va_start(args, format);
    // A message longer than 511 characters is cut to fit and still ends in a null.
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    // Null names are replaced before formatting, and an error of 0 adds no text.
    Log::Debug("ALSA: {} ({}:{} {}{}{})", message, file ? file : "?", line, function ? function : "?",
               error != 0 ? ": " : "", error != 0 ? snd_strerror(error) : "");
}

}  // namespace

void RouteAlsaMessagesToLog() { snd_lib_error_set_handler(&ToLog); }
#else
void RouteAlsaMessagesToLog() {}
#endif

}  // namespace moo::detail
