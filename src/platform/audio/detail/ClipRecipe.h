#pragma once
// A clip recipe as read from content/audio: instruments (layered oscillator voices) playing notes.
// A one-off layer is a part with a single note; a sequence is a part with many.

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <string>
#include <vector>

namespace moo::detail {

enum class EWave { Square, Triangle, Saw, Sine, Noise };

struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.05f;
};

struct Voice {
    EWave wave = EWave::Square;
    float duty = 0.5f;
    float gain = 1.f;
    /// Semitones from the played note.
    float transpose = 0.f;
    /// Hz; above 0 the voice ignores the played note (drums).
    float frequency = 0.f;
    /// Semitones reached after slideTime (0: over the held part of the note).
    float slide = 0.f;
    float slideTime = 0.f;
    float vibratoRate = 0.f;
    float vibratoDepth = 0.f;
    float vibratoDelay = 0.f;
    /// One-pole low-pass cutoffs in Hz at the note's start and end of hold; 0 is off.
    float lowPass = 0.f;
    float lowPassEnd = 0.f;
    int poles = 1;
    Envelope envelope;
};

using Instrument = std::vector<Voice>;
using InstrumentBank = std::map<std::string, Instrument, std::less<>>;

struct Note {
    double start = 0.0;  // seconds
    double hold = 0.0;   // seconds before the release
    float frequency = 0.f;
    float velocity = 1.f;
};

struct Part {
    Instrument instrument;
    std::vector<Note> notes;
};

struct ClipRecipe {
    double length = 0.0;  // seconds
    /// Tails past the end wrap to the start, so the clip repeats without a seam.
    bool loop = false;
    /// Heard in the game's first second (the menu's music): made first after the first frame.
    bool early = false;
    /// Largest sample after normalising.
    float peak = 0.8f;
    double echoDelay = 0.0;
    float echoFeedback = 0.f;
    std::vector<Part> parts;
};

/// Throws FieldError (naming the field) or nlohmann::json::exception.
InstrumentBank ParseInstruments(const nlohmann::json& root);
ClipRecipe ParseClipRecipe(const nlohmann::json& root, const InstrumentBank& bank);

/// How long the instrument rings after a note is let go.
double LongestRelease(const Instrument& instrument);

/// "A4" is 440 Hz; "C#5", "Eb3"; "x" is a hit for pitchless instruments. False when malformed.
bool NoteFrequency(std::string_view name, float& hz);

}  // namespace moo::detail
