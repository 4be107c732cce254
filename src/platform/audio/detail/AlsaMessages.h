#pragma once
// With no sound card, probing ALSA (SDL does when it opens audio) makes the ALSA library write a
// handful of errors of its own straight to stderr, before the game's one line that says sound is
// off and why. Routed here, they go to the log at debug level instead.

namespace moo::detail {

/// Sends the ALSA library's messages to the log; nothing where the game is built without ALSA.
void RouteAlsaMessagesToLog();

}  // namespace moo::detail
