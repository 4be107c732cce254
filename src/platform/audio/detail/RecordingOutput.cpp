/*
 * Mixes the playing voices in software and appends the result to a WAV file, with framesWritten
 * marking how far along the real-time clock sound has been written. Calls that change what is
 * heard first run MixUntilNow, so the old state fills the time up to the present and the new state
 * applies from there. Open writes a header with a data size of zero, and the destructor mixes the
 * remainder and rewrites the header.
 */
#include "platform/audio/detail/RecordingOutput.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace moo::detail {
namespace {

// 12 bytes of RIFF header, 24 of format chunk and 8 of data chunk header, as WriteHeader lays them
// out.
constexpr std::uint32_t HeaderBytes = 44;
constexpr std::uint32_t FrameBytes = AudioClip::ChannelCount * sizeof(std::int16_t);

void Put16(std::ofstream& out, std::uint16_t v) {
    const std::array<char, 2> b{static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(b.data(), 2);
}

void Put32(std::ofstream& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.put(static_cast<char>((v >> shift) & 0xff));
}

}  // namespace

std::unique_ptr<RecordingOutput> RecordingOutput::Open(const std::filesystem::path& file, std::string& whyNot) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        whyNot = "cannot write " + file.string();
        return nullptr;
    }
    auto recording = std::unique_ptr<RecordingOutput>(new RecordingOutput(std::move(out)));
    // The sizes are filled in when the recording ends; a run cut short still leaves a readable header.
    recording->WriteHeader(0);
    return recording;
}

RecordingOutput::~RecordingOutput() {
    MixUntilNow();
    const std::uint64_t bytes = framesWritten * FrameBytes;
    out.seekp(0);
    // WAV sizes are 32 bits wide; the cap leaves room for the header bytes that WriteHeader adds,
    // so the sum cannot wrap.
    WriteHeader(static_cast<std::uint32_t>(
        std::min<std::uint64_t>(bytes, std::numeric_limits<std::uint32_t>::max() - HeaderBytes)));
    out.close();
    Log::Info("audio: {:.1f} s of the mix recorded", Seconds());
}

void RecordingOutput::WriteHeader(std::uint32_t dataBytes) {
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: an empty recording stores 36.
    Put32(out, HeaderBytes - 8 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, AudioClip::ChannelCount);
    Put32(out, AudioClip::SampleRate);
    Put32(out, AudioClip::SampleRate * FrameBytes);
    Put16(out, FrameBytes);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
}

double RecordingOutput::Seconds() const { return static_cast<double>(framesWritten) / AudioClip::SampleRate; }

void RecordingOutput::MixUntilNow() {
    // The target comes from the absolute clock, not from summed steps, so rounding errors do not
    // build up over a long recording.
    const auto until = static_cast<std::uint64_t>(std::llround(Time::RealTime() * AudioClip::SampleRate));
    // Also keeps the unsigned subtraction below from wrapping.
    if (until <= framesWritten) return;
    const std::size_t frames = until - framesWritten;
    std::vector<float> mix(frames * AudioClip::ChannelCount, 0.f);
    for (Voice& v : voices) {
        if (v.paused || !v.clip) continue;
        const std::vector<std::int16_t>& samples = v.clip->Samples();
        const std::size_t length = v.clip->Frames();
        // Each channel at its own gain, as the device pans it.
        const std::array<float, AudioClip::ChannelCount> gains{v.level.Left(), v.level.Right()};
        // A looping voice returns to frame 0 at its end and goes on filling the mix; a one-shot
        // stays at length, which Reclaim looks for.
        for (std::size_t f = 0; f < frames && v.frame < length; ++f) {
            for (int c = 0; c < AudioClip::ChannelCount; ++c)
                mix[f * AudioClip::ChannelCount + c] +=
                    gains[static_cast<std::size_t>(c)] * samples[v.frame * AudioClip::ChannelCount + c];
            if (++v.frame == length && v.loop) v.frame = 0;
        }
    }
    std::vector<char> bytes(mix.size() * sizeof(std::int16_t));
    for (std::size_t i = 0; i < mix.size(); ++i) {
        // Summed voices can leave the 16-bit range: 30000 + 10000 is held at 32767 instead of
        // wrapping to a negative sample.
        const auto s = static_cast<std::int16_t>(std::clamp(std::lround(mix[i]), -32768L, 32767L));
        bytes[2 * i] = static_cast<char>(s & 0xff);
        bytes[2 * i + 1] = static_cast<char>((s >> 8) & 0xff);
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    framesWritten = until;
}

RecordingOutput::Voice* RecordingOutput::Find(VoiceId voice) {
    for (Voice& v : voices)
        if (v.id == voice && voice != 0) return &v;
    return nullptr;
}

VoiceId RecordingOutput::Start(const AudioClipRef& clip, double offset, bool loop, VoiceLevel level) {
    if (!clip || clip->Frames() == 0) return 0;
    MixUntilNow();  // what played before this sound is down first, so it starts now
    Voice v;
    v.id = ++serial;
    v.clip = clip;
    // A negative offset starts at the first frame, and one past the end at the last, so the index
    // stays inside the clip.
    v.frame = std::min(static_cast<std::size_t>(std::max(0.0, offset) * AudioClip::SampleRate), clip->Frames() - 1);
    v.loop = loop;
    v.level = level;
    voices.push_back(v);
    return v.id;
}

void RecordingOutput::SetLevel(VoiceId voice, VoiceLevel level) {
    // An unchanged level skips the mix. The pointer stays valid across MixUntilNow, which neither
    // adds nor removes voices.
    if (Voice* v = Find(voice); v && (v->level.volume != level.volume || v->level.pan != level.pan)) {
        MixUntilNow();
        v->level = level;
    }
}

void RecordingOutput::Pause(VoiceId voice) {
    MixUntilNow();
    if (Voice* v = Find(voice)) v->paused = true;
}

void RecordingOutput::Resume(VoiceId voice) {
    MixUntilNow();
    if (Voice* v = Find(voice)) v->paused = false;
}

void RecordingOutput::Stop(VoiceId voice) {
    MixUntilNow();
    std::erase_if(voices, [voice](const Voice& v) { return v.id == voice; });
}

void RecordingOutput::Reclaim() {
    MixUntilNow();
    // Loops stay until Stop removes them.
    std::erase_if(voices, [](const Voice& v) { return !v.loop && v.frame >= v.clip->Frames(); });
}

int RecordingOutput::BusyChannels() const {
    return static_cast<int>(std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return !v.paused; }));
}

}  // namespace moo::detail
