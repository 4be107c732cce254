#pragma once
// Every clip of the game, synthesised from the recipes in content/audio/clips (one file per
// clip, named after it) with the shared instruments of content/audio/instruments.json.
// A recipe that cannot be read is logged with its file and field, and its clip is a short silence.
//
// No clip is made before the game's first frame: they are made after it on a thread of their own
// (MakeRest), those marked `early` first (the menu's music), and a clip played before its turn is
// made there and then, whole, so no sound is ever cut short or missing.

#include "platform/audio/AudioClip.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace moo {

class AudioLibrary {
public:
    /// Takes the recipes of an audio content folder, replacing the clips made before, and
    /// prepares them as at start-up (Prepare).
    static void Load(const std::filesystem::path& folder);
    /// The start-up step (content/audio unless a folder was loaded): reads every recipe and hands
    /// out its clip, to be made by MakeRest or at its first read.
    static void Prepare();
    /// After the first frame: makes the clips not made yet, one after the other on a thread of
    /// their own: `early` ones, then effects, then music. Once; a clip read meanwhile is made by
    /// its reader (the thread waits for it, or the reader for the thread).
    static void MakeRest();
    /// Makes every clip not made yet and waits for those in the making (for checks that must not
    /// wait half-way through).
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
