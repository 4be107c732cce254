#pragma once
// Game controllers through SDL's game controller API: every controller plugged in, now or later,
// is opened as it comes and closed as it goes (its held buttons are let go). Extra mappings in the
// community database's format (one controller a line) are read from a file when it exists; a file
// SDL cannot read is named in the log and the built-in mappings stay.

#include <filesystem>

union SDL_Event;

namespace moo {

class Gamepads {
public:
    /// Starts SDL's controller support, reads `mappingFile` if there is one and opens what is
    /// plugged in; false, with a log line, when SDL cannot.
    static bool Start(const std::filesystem::path& mappingFile);
    /// Closes every controller and ends SDL's controller support.
    static void Stop();
    static bool Started();
    /// Controllers open now.
    static int Count();
    /// Extra mappings read at the start (0 without a file).
    static int MappingsRead();
    /// Opens a controller plugged in and closes one pulled out; Input::HandleSdlEvent calls it.
    static void HandleSdlEvent(const SDL_Event& event);
};

}  // namespace moo
