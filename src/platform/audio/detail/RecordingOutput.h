#pragma once
// A recording of the mix instead of a device (a developer's tool for headless runs): voices are
// mixed in step with the game's real-time clock and written as a 16-bit stereo WAV file, so what
// a player would have heard can be checked afterwards.

#include "platform/audio/detail/VoiceOutput.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace moo::detail {

class RecordingOutput : public VoiceOutput {
public:
    /// The file opened for writing, or null with the reason.
    static std::unique_ptr<RecordingOutput> Open(const std::filesystem::path& file, std::string& whyNot);
    RecordingOutput(const RecordingOutput&) = delete;
    RecordingOutput& operator=(const RecordingOutput&) = delete;
    /// Mixes up to the present and completes the file.
    ~RecordingOutput() override;

    VoiceId Start(const AudioClipRef& clip, double offset, bool loop, VoiceLevel level) override;
    void SetLevel(VoiceId voice, VoiceLevel level) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    /// Mixes up to the present and frees the voices that have ended.
    void Reclaim() override;
    int BusyChannels() const override;

    /// Seconds of sound written so far.
    double Seconds() const;

private:
    explicit RecordingOutput(std::ofstream file) : out(std::move(file)) {}

    struct Voice {
        VoiceId id = 0;
        AudioClipRef clip;
        std::size_t frame = 0;
        bool loop = false;
        bool paused = false;
        VoiceLevel level;
    };
    /// Mixes every playing voice up to this time of the game's real-time clock.
    void MixUntilNow();
    Voice* Find(VoiceId voice);
    void WriteHeader(std::uint32_t dataBytes);

    std::ofstream out;
    std::vector<Voice> voices;
    std::uint64_t framesWritten = 0;
    VoiceId serial = 0;
};

}  // namespace moo::detail
