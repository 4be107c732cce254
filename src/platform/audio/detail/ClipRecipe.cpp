/*
 * Turns the JSON of instruments and clips into voices, timed notes and a clip length, ready to be
 * synthesised. ParseInstruments builds the shared bank that ParseClipRecipe needs; the clip's own
 * instruments are read next, then its layers and tracks, which look names up in both. Layers give
 * times in seconds and tracks in beats, but both end as parts whose notes are in seconds. A bad
 * value throws a FieldError with the path of its field, so a caller gets a whole recipe or none.
 */
#include "platform/audio/detail/ClipRecipe.h"

#include "platform/audio/detail/JsonFields.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace moo::detail {
namespace {

// Bounds a single time field, such as a delay or an envelope stage; the limit below it bounds the
// whole clip.
constexpr float MaxSeconds = 10.f;
constexpr double MaxClipSeconds = 60.0;
constexpr float Nyquist = 22050.f;

EWave ParseWave(const std::string& name, const std::string& field) {
    if (name == "square") return EWave::Square;
    if (name == "triangle") return EWave::Triangle;
    if (name == "saw") return EWave::Saw;
    if (name == "sine") return EWave::Sine;
    if (name == "noise") return EWave::Noise;
    throw FieldError(field, fmt::format("\"{}\" is not one of square, triangle, saw, sine, noise", name));
}

// Reads the voice fields of an object; the caller rejects unknown keys, since a layer mixes
// voice fields with its own.
Voice ReadVoice(JsonFields& f) {
    // Fields left out of the JSON keep the values a new Voice starts with, except where a default
    // is written out below.
    Voice v;
    if (!f.Has("wave")) throw FieldError(f.PathOf("wave"), "is missing");
    v.wave = ParseWave(f.String("wave", ""), f.PathOf("wave"));
    v.duty = f.Number("duty", v.duty, 0.01f, 0.99f);
    v.gain = f.Number("gain", v.gain, 0.f, 4.f);
    v.transpose = f.Number("transpose", v.transpose, -48.f, 48.f);
    v.frequency = f.Number("frequency", v.frequency, 0.f, 44100.f);
    v.slide = f.Number("slide", v.slide, -96.f, 96.f);
    v.slideTime = f.Number("slideTime", v.slideTime, 0.f, MaxSeconds);
    v.lowPass = f.Number("lowPass", v.lowPass, 0.f, Nyquist);
    // The default is the cutoff just read, so a recipe that gives only lowPass gets the same value
    // at both ends. This line must stay after the one that reads lowPass.
    v.lowPassEnd = f.Number("lowPassEnd", v.lowPass, 0.f, Nyquist);
    // The cast drops the fraction, so 2.9 gives 2 poles.
    v.poles = static_cast<int>(f.Number("poles", 1.f, 1.f, 4.f));
    // Once the object is present, rate and depth must both be given; only the delay may be left
    // out.
    if (const nlohmann::json* vib = f.Find("vibrato")) {
        JsonFields g(*vib, f.PathOf("vibrato"));
        v.vibratoRate = g.RequiredNumber("rate", 0.f, 30.f);
        v.vibratoDepth = g.RequiredNumber("depth", 0.f, 12.f);
        v.vibratoDelay = g.Number("delay", 0.f, 0.f, MaxSeconds);
        g.RejectUnknown();
    }
    if (const nlohmann::json* env = f.Find("envelope")) {
        JsonFields g(*env, f.PathOf("envelope"));
        v.envelope.attack = g.Number("attack", v.envelope.attack, 0.f, MaxSeconds);
        v.envelope.decay = g.Number("decay", v.envelope.decay, 0.f, MaxSeconds);
        v.envelope.sustain = g.Number("sustain", v.envelope.sustain, 0.f, 1.f);
        v.envelope.release = g.Number("release", v.envelope.release, 0.f, MaxSeconds);
        g.RejectUnknown();
    }
    return v;
}

// An instrument is one voice object or a list of them.
Instrument ReadInstrument(const nlohmann::json& value, const std::string& path) {
    Instrument out;
    const auto readOne = [&out](const nlohmann::json& v, const std::string& p) {
        JsonFields f(v, p);
        out.push_back(ReadVoice(f));
        // This comes after ReadVoice because a key counts as known only once it has been asked
        // for.
        f.RejectUnknown();
    };
    if (value.is_array()) {
        // An instrument without voices would pass the fixed-pitch test in ReadLayer, where all_of
        // over nothing is true.
        if (value.empty()) throw FieldError(path, "has no voices");
        for (std::size_t i = 0; i < value.size(); ++i) readOne(value[i], fmt::format("{}[{}]", path, i));
    } else {
        readOne(value, path);
    }
    return out;
}

// A track or layer names a shared instrument, or writes its own.
Instrument ResolveInstrument(const nlohmann::json& value, const std::string& path, const InstrumentBank& local,
                             const InstrumentBank& bank) {
    if (!value.is_string()) return ReadInstrument(value, path);
    const auto name = value.get<std::string>();
    // The clip's own instruments are searched first, so one of them hides a shared instrument of
    // the same name.
    if (auto it = local.find(name); it != local.end()) return it->second;
    if (auto it = bank.find(name); it != bank.end()) return it->second;
    throw FieldError(path, fmt::format("\"{}\" is not a known instrument", name));
}

// Reads a decimal or a fraction: "0.5" gives 0.5 and "1/3" about 0.333. The text must be used up
// to its end, so "1/2/3" fails, as do a zero divisor, a length of 0 or less and one above 64
// beats. On failure beats may already be overwritten, so the caller must not use it.
bool ParseBeats(std::string_view text, double& beats) {
    const auto number = [](std::string_view s, double& out) {
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && end == s.data() + s.size();
    };
    if (const auto slash = text.find('/'); slash != std::string_view::npos) {
        double num = 0.0;
        double den = 0.0;
        if (!number(text.substr(0, slash), num) || !number(text.substr(slash + 1), den) || den <= 0.0) return false;
        beats = num / den;
    } else if (!number(text, beats)) {
        return false;
    }
    return beats > 0.0 && beats <= 64.0;
}

struct SequenceStep {
    std::vector<float> frequencies;  // empty for a rest
    double beats = 1.0;
    float velocity = 1.f;
};

// "C4:1 E4+G4:0.5:0.7 - x:1/3 | ..." : note or chord, optional length in beats, optional velocity.
std::vector<SequenceStep> ParseSequence(const std::string& text, double defaultBeats, const std::string& path) {
    std::vector<SequenceStep> steps;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Bar lines are skipped like blanks; they are not checked against beatsPerBar.
        const std::size_t begin = text.find_first_not_of(" \t\n|", pos);
        if (begin == std::string::npos) break;
        // The last token has no separator after it, so the search gives npos, which is brought
        // back to the text's end.
        const std::size_t end = std::min(text.find_first_of(" \t\n|", begin), text.size());
        const std::string_view token(text.data() + begin, end - begin);
        pos = end;

        SequenceStep step;
        step.beats = defaultBeats;
        const std::size_t c1 = token.find(':');
        const std::string_view pitch = token.substr(0, c1);
        const auto bad = [&](const char* what) {
            return FieldError(path, fmt::format("token \"{}\" has a bad {}", token, what));
        };
        if (c1 != std::string_view::npos) {
            const std::size_t c2 = token.find(':', c1 + 1);
            // In "C4:1/2:0.7" the colons are at 2 and 6, so 3 characters are taken from position
            // 3: "1/2". Without a second colon, npos as the count takes the rest of the token.
            if (!ParseBeats(token.substr(c1 + 1, c2 == std::string_view::npos ? c2 : c2 - c1 - 1), step.beats))
                throw bad("length");
            if (c2 != std::string_view::npos) {
                const std::string_view vel = token.substr(c2 + 1);
                const auto [p, ec] = std::from_chars(vel.data(), vel.data() + vel.size(), step.velocity);
                if (ec != std::errc() || p != vel.data() + vel.size() || step.velocity < 0.f || step.velocity > 2.f)
                    throw bad("velocity");
            }
        }
        // A rest keeps its length but gets no frequencies, so it only moves time on.
        if (pitch != "-") {
            std::size_t from = 0;
            // The bound includes the end itself so that an empty last name is still tested: "C4+"
            // leaves "" after the plus, which is a bad note. After a complete chord, from is one
            // past the end and the loop stops.
            while (from <= pitch.size()) {
                const std::size_t plus = std::min(pitch.find('+', from), pitch.size());
                float hz = 0.f;
                if (!NoteFrequency(pitch.substr(from, plus - from), hz)) throw bad("note");
                step.frequencies.push_back(hz);
                from = plus + 1;
            }
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

// A layer: one note given in seconds, played on an inline voice or a named instrument.
Part ReadLayer(JsonFields& f, const InstrumentBank& local, const InstrumentBank& bank) {
    Part part;
    Note note;
    note.start = f.Number("delay", 0.f, 0.f, MaxSeconds);
    note.hold = f.RequiredNumber("length", 0.f, MaxSeconds);
    note.velocity = f.Number("velocity", 1.f, 0.f, 2.f);
    // With a named instrument the layer's voice keys are not read, so a stray "wave" beside it is
    // refused by RejectUnknown below.
    if (const nlohmann::json* name = f.Find("instrument")) {
        part.instrument = ResolveInstrument(*name, f.PathOf("instrument"), local, bank);
    } else {
        part.instrument.push_back(ReadVoice(f));
    }
    const std::string pitch = f.String("note", "");
    if (!pitch.empty() && !NoteFrequency(pitch, note.frequency))
        throw FieldError(f.PathOf("note"), fmt::format("\"{}\" is not a note", pitch));
    // The note may be left out only if every voice brings a frequency of its own; one voice
    // without it would have no pitch to play.
    const bool fixedPitch =
        std::all_of(part.instrument.begin(), part.instrument.end(), [](const Voice& v) { return v.frequency > 0.f; });
    if (pitch.empty() && !fixedPitch) throw FieldError(f.PathOf("note"), "is missing (or give a frequency)");
    f.RejectUnknown();
    part.notes.push_back(note);
    return part;
}

// A track: a note sequence in beats on an instrument.
Part ReadTrack(JsonFields& f, double beatSeconds, const InstrumentBank& local, const InstrumentBank& bank) {
    Part part;
    const nlohmann::json* name = f.Find("instrument");
    if (!name) throw FieldError(f.PathOf("instrument"), "is missing");
    part.instrument = ResolveInstrument(*name, f.PathOf("instrument"), local, bank);
    const double step = f.Number("step", 1.f, 1.f / 64.f, 64.f);
    // The share of a note's length for which it is held. At 120 beats per minute a one-beat note
    // with gate 0.9 is held for 0.45 s, while the next still starts after 0.5 s.
    const double gate = f.Number("gate", 0.9f, 0.05f, 1.f);
    const float transpose = f.Number("transpose", 0.f, -48.f, 48.f);
    const float velocity = f.Number("velocity", 1.f, 0.f, 2.f);
    const int repeat = static_cast<int>(f.Number("repeat", 1.f, 1.f, 64.f));
    double beat = f.Number("offset", 0.f, 0.f, 256.f);

    const nlohmann::json* notes = f.Find("notes");
    std::string text;
    if (notes && notes->is_string()) {
        text = notes->get<std::string>();
    } else if (notes && notes->is_array() &&
               std::all_of(notes->begin(), notes->end(), [](const auto& s) { return s.is_string(); })) {
        // The added space keeps the last token of one text from running into the first of the
        // next, as "C4" and "D4" would in "C4D4".
        for (const auto& bar : *notes) text += bar.template get<std::string>() + " ";
    } else {
        throw FieldError(f.PathOf("notes"), "expected a text or a list of texts");
    }
    f.RejectUnknown();

    const std::vector<SequenceStep> steps = ParseSequence(text, step, f.PathOf("notes"));
    // Twelve semitones double the frequency, so a transpose of 12 gives a factor of 2 and -12
    // gives 0.5.
    const float shift = std::exp2(transpose / 12.f);
    // The beat is not reset between rounds, so repeats follow one another; the offset is applied
    // once, before the first.
    for (int r = 0; r < repeat; ++r) {
        for (const SequenceStep& s : steps) {
            // The notes of a chord share one start, and the beat moves on only after them.
            for (float hz : s.frequencies)
                part.notes.push_back(
                    {beat * beatSeconds, s.beats * gate * beatSeconds, hz * shift, s.velocity * velocity});
            beat += s.beats;
        }
    }
    return part;
}

}  // namespace

// A note on several voices rings until the slowest has released; ParseClipRecipe adds this to the
// hold to find where the sound ends.
double LongestRelease(const Instrument& instrument) {
    double r = 0.0;
    for (const Voice& v : instrument) r = std::max(r, static_cast<double>(v.envelope.release));
    return r;
}

bool NoteFrequency(std::string_view name, float& hz) {
    if (name == "x") name = "C4";
    if (name.size() < 2) return false;
    static constexpr int Offsets[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return false;
    int semitone = Offsets[letter - 'A'];
    std::size_t i = 1;
    // Reading this character is within bounds because the name has at least two. A name such as
    // "C#" passes here and fails below for want of an octave.
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    int octave = 0;
    const auto [end, ec] = std::from_chars(name.data() + i, name.data() + name.size(), octave);
    if (ec != std::errc() || end != name.data() + name.size() || octave < 0 || octave > 8) return false;
    // C4 gives 60 and A4 gives 69, the 440 Hz reference of the next line. Accidentals may cross
    // the octave: Cb4 gives 59, the same as B3.
    const int midi = (octave + 1) * 12 + semitone;
    hz = 440.f * std::exp2(static_cast<float>(midi - 69) / 12.f);
    return true;
}

InstrumentBank ParseInstruments(const nlohmann::json& root) {
    if (!root.is_object()) throw FieldError("(top)", "expected an object of instruments");
    InstrumentBank bank;
    for (const auto& [name, value] : root.items()) bank.emplace(name, ReadInstrument(value, name));
    return bank;
}

ClipRecipe ParseClipRecipe(const nlohmann::json& root, const InstrumentBank& bank) {
    JsonFields top(root, "");
    // The text is thrown away; asking for it makes the key known, so that RejectUnknown accepts
    // it.
    top.String("comment", "");
    ClipRecipe recipe;
    recipe.loop = top.Bool("loop", false);
    recipe.early = top.Bool("early", false);
    recipe.peak = top.Number("peak", recipe.peak, 0.f, 1.f);
    const double tempo = top.Number("tempo", 120.f, 20.f, 400.f);
    const double beatSeconds = 60.0 / tempo;
    const double beatsPerBar = top.Number("beatsPerBar", 4.f, 1.f, 16.f);

    // Filled before the layers and tracks are read, since those look their instruments up here.
    InstrumentBank local;
    if (const nlohmann::json* list = top.Find("instruments")) {
        if (!list->is_object()) throw FieldError("instruments", "expected an object of instruments");
        for (const auto& [name, value] : list->items())
            local.emplace(name, ReadInstrument(value, top.PathOf("instruments") + "." + name));
    }

    // A missing list gives null and its loop is skipped; a value of another type is an error.
    const auto listOf = [&top](std::string_view key) {
        const nlohmann::json* list = top.Find(key);
        if (list && !list->is_array()) throw FieldError(std::string(key), "expected a list");
        return list;
    };
    if (const nlohmann::json* layers = listOf("layers")) {
        for (std::size_t i = 0; i < layers->size(); ++i) {
            JsonFields f((*layers)[i], top.PathOf("layers", i));
            recipe.parts.push_back(ReadLayer(f, local, bank));
        }
    }
    if (const nlohmann::json* tracks = listOf("tracks")) {
        for (std::size_t i = 0; i < tracks->size(); ++i) {
            JsonFields f((*tracks)[i], top.PathOf("tracks", i));
            recipe.parts.push_back(ReadTrack(f, beatSeconds, local, bank));
        }
    }
    // The time at which the last note has finished its release, before any echo.
    double end = 0.0;
    for (const Part& part : recipe.parts)
        for (const Note& n : part.notes) end = std::max(end, n.start + n.hold + LongestRelease(part.instrument));

    if (const nlohmann::json* echo = top.Find("echo")) {
        JsonFields g(*echo, "echo");
        recipe.echoDelay = g.RequiredNumber("delay", 0.01f, 2.f);
        recipe.echoFeedback = g.RequiredNumber("feedback", 0.f, 0.9f);
        g.RejectUnknown();
    }

    // Both are read even if only one is used, so that RejectUnknown accepts either key.
    const double bars = top.Number("bars", 0.f, 0.f, 64.f);
    const double length = top.Number("length", 0.f, 0.f, static_cast<float>(MaxClipSeconds));
    top.RejectUnknown();

    // A length in seconds wins over bars. At 120 beats per minute, 4 bars of 4 beats make 16 × 0.5
    // = 8 s.
    if (length > 0.0) {
        recipe.length = length;
    } else if (bars > 0.0) {
        recipe.length = bars * beatsPerBar * beatSeconds;
    } else if (recipe.loop) {
        throw FieldError("bars", "a loop needs its length in bars (or a length in seconds)");
    } else {
        // A one-off sound rings out, echoes included, until they fall below about 1%.
        double tail = 0.0;
        // With a delay of 0.25 s and a feedback of 0.5, six echoes stay above 0.01, which adds 1.5
        // s. The feedback limit of 0.9 makes the loop end.
        for (float g = recipe.echoFeedback; g > 0.01f; g *= recipe.echoFeedback) tail += recipe.echoDelay;
        recipe.length = end + tail;
    }
    if (recipe.parts.empty()) throw FieldError("layers", "the clip has neither layers nor tracks");
    // Bars and ringing tails are not bounded by the field limits alone, so the result is tested
    // here. This also catches a one-off track made only of rests, whose length comes out as 0.
    if (recipe.length <= 0.0 || recipe.length > MaxClipSeconds)
        throw FieldError("length", fmt::format("{:.2f} s is outside (0, {}] s", recipe.length, MaxClipSeconds));
    return recipe;
}

}  // namespace moo::detail
