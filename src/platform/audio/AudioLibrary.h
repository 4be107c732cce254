#pragma once
// Every clip of the game, synthesised from the recipes in content/audio/clips (one file per
// clip, named after it) with the shared instruments of content/audio/instruments.json.
// A recipe that cannot be read is logged with its file and field, and its clip is a short silence.

#include "platform/audio/AudioClip.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace moo {

class AudioLibrary {
public:
    /// Takes the recipes of an audio content folder, replacing the clips made before, and
    /// synthesises them all now.
    static void Load(const std::filesystem::path& folder);
    /// Synthesises every clip not made yet (content/audio unless a folder was loaded): the
    /// start-up step, so that no clip is made during play. The music loops are made on threads of
    /// their own meanwhile; a loop read before it is made waits for it.
    static void SynthesizeAll();
    /// Waits until every clip begun is made (for checks that must not wait half-way through).
    static void AwaitMade();
    /// The clip of that name, made on first request; an unknown name is logged once and gives
    /// a short silent clip.
    static AudioClipRef Get(std::string_view name);
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();
    /// Back to the game's clips (content/audio) and to reporting each unknown name afresh; the
    /// game's clips already made are kept, as they are the same on every start.
    static void Reset();
};

}  // namespace moo
