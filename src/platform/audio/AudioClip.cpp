/*
 * Turns mono float samples into the mixer's stereo format, either at construction or, for a clip
 * given a function, when its samples are first read.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

namespace moo {

namespace {

std::vector<std::int16_t> ToStereo(const std::vector<float>& mono) {
    std::vector<std::int16_t> samples;
    samples.reserve(mono.size() * AudioClip::ChannelCount);
    for (float s : mono) {
        // Clamped first, since a louder sample would not fit 16 bits; 0.5 becomes 16384.
        const auto value = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f));
        for (int c = 0; c < AudioClip::ChannelCount; ++c) samples.push_back(value);
    }
    return samples;
}

}  // namespace

AudioClip::AudioClip(std::string clipName, const std::vector<float>& mono)
    : name(std::move(clipName)), samples(ToStereo(mono)) {}

AudioClip::AudioClip(std::string clipName, std::function<std::vector<float>()> make)
    : name(std::move(clipName)),
      making(std::async(std::launch::deferred, [make = std::move(make)] { return ToStereo(make()); }).share()) {}

// A deferred future reports "deferred", not "ready", until someone reads it, so this check does
// not start the work.
bool AudioClip::Made() const {
    return !making.valid() || making.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::shared_ptr<const AudioClip> AudioClip::Silent(std::string clipName, double seconds) {
    // A negative length counts as zero; 0.1 seconds gives 4410 frames.
    const auto frames = static_cast<std::size_t>(std::max(0.0, seconds) * SampleRate);
    return std::make_shared<const AudioClip>(std::move(clipName), std::vector<float>(frames, 0.f));
}

// Goes through Samples(), so it makes a deferred clip on the calling thread.
float AudioClip::Peak() const {
    int peak = 0;
    for (std::int16_t s : Samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return static_cast<float>(peak) / 32767.f;
}

}  // namespace moo
