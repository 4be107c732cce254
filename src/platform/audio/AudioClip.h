#pragma once
// A sound held in memory, in the output format of the mixer: 44.1 kHz, 16-bit, stereo frames.
// A clip may be made later than it is handed out: by the first thread that reads it (another
// reader waits for it), so a clip is never heard cut short or silent.

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace moo {

class AudioClip {
public:
    static constexpr int SampleRate = 44100;
    static constexpr int ChannelCount = 2;

    /// Mono samples in [-1, 1]; each becomes one stereo frame.
    AudioClip(std::string name, const std::vector<float>& mono);
    /// Made by `make` at the first read, on the reading thread.
    AudioClip(std::string name, std::function<std::vector<float>()> make);
    /// A clip of silence, the stand-in for a sound that could not be made.
    static std::shared_ptr<const AudioClip> Silent(std::string name, double seconds = 0.1);

    const std::string& Name() const { return name; }
    /// Seconds.
    double Length() const { return static_cast<double>(Frames()) / SampleRate; }
    std::size_t Frames() const { return Samples().size() / ChannelCount; }
    /// Interleaved left/right samples.
    const std::vector<std::int16_t>& Samples() const { return making.valid() ? making.get() : samples; }
    /// Whether the samples are there to read without waiting.
    bool Made() const;
    /// Largest absolute sample, from 0 to 1.
    float Peak() const;

private:
    std::string name;
    std::vector<std::int16_t> samples;
    std::shared_future<std::vector<std::int16_t>> making;
};

/// Clips are shared: a source keeps its clip alive while it plays, even across a library reload.
using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace moo
