// A recording of the mix carries each voice's pan: a sound that pans by its place is louder in the
// channel of its side of the field, with equal power, and one that does not stays centred.

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Time.h"
#include "support/CoreFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <numbers>
#include <vector>

namespace moo {
namespace {

constexpr float FieldLeft = -3.f;
constexpr float FieldRight = 3.f;
constexpr float Volume = 0.5f;

struct ChannelLevels {
    double left = 0.0;
    double right = 0.0;
};

/// The mean size of the samples of each channel of a 16-bit stereo WAV file, from a time on.
ChannelLevels ReadLevels(const std::vector<char>& wav, double from, double seconds) {
    constexpr std::size_t header = 44;
    constexpr std::size_t frameBytes = 4;
    const auto sample = [&](std::size_t i) {
        return static_cast<std::int16_t>(static_cast<std::uint8_t>(wav[i]) |
                                         (static_cast<std::uint8_t>(wav[i + 1]) << 8));
    };
    const auto first = static_cast<std::size_t>(from * AudioClip::SampleRate);
    const auto frames = static_cast<std::size_t>(seconds * AudioClip::SampleRate);
    ChannelLevels levels;
    for (std::size_t f = first; f < first + frames; ++f) {
        const std::size_t at = header + f * frameBytes;
        if (at + frameBytes > wav.size()) {
            ADD_FAILURE() << "the recording ends before " << from + seconds << " s";
            return {};
        }
        levels.left += std::abs(sample(at)) / static_cast<double>(frames);
        levels.right += std::abs(sample(at + 2)) / static_cast<double>(frames);
    }
    return levels;
}

struct PanCase {
    const char* name;
    float x;
    bool panByPlace;
    // The expected angle of the equal-power law: 45 degrees is the middle, 0 all left.
    double degrees;
};

// The field's edges turn the sound a quarter of the way to one ear only (about 70 to 30).
constexpr PanCase Cases[] = {
    {"left edge", FieldLeft, true, 22.5},        {"right edge", FieldRight, true, 67.5},
    {"half way left", -1.5f, true, 33.75},       {"middle", 0.f, true, 45.0},
    {"beyond the right edge", 40.f, true, 67.5}, {"unpanned at the left edge", FieldLeft, false, 45.0},
};

using StereoRecordingTest = test::CoreFixture;

// One recording (making the clips takes a while), the cases' sounds one after another in it.
TEST_F(StereoRecordingTest, EachChannelCarriesItsShareOfThePannedSound) {
    const std::filesystem::path wav = test::MakeTempFolder("moo-stereo") / "mix.wav";
    ASSERT_TRUE(AudioSystem::InitRecording(wav));
    AudioSystem::SetStereoField(FieldLeft, FieldRight);
    // A steady level, so that every recorded frame of a sound has the same size.
    constexpr double clipSeconds = 0.25;
    const auto clip = std::make_shared<const AudioClip>(
        "steady", std::vector<float>(static_cast<std::size_t>(clipSeconds * AudioClip::SampleRate), 0.25f));
    const double centred = std::abs(clip->Samples().front()) * Volume;

    std::vector<double> startedAt;
    for (const PanCase& c : Cases) {
        SceneObject* speaker = scene->CreateObject(c.name);
        speaker->transform.SetPosition({c.x, 2.f, 0.f});
        speaker
            ->AddComponent<AudioSource>([&](AudioSource& s) {
                s.clip = clip;
                s.volume = Volume;
                s.panByPlace = c.panByPlace;
            })
            ->Play();
        startedAt.push_back(Time::RealTime());
        StepFrames(20);  // a third of a second: the sound has ended before the next one starts
    }
    AudioSystem::Shutdown();

    std::ifstream in(wav, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (std::size_t i = 0; i < std::size(Cases); ++i) {
        SCOPED_TRACE(Cases[i].name);
        const ChannelLevels levels = ReadLevels(bytes, startedAt[i] + 0.02, clipSeconds - 0.04);
        const double angle = Cases[i].degrees * std::numbers::pi / 180.0;
        EXPECT_NEAR(levels.left, centred * std::numbers::sqrt2 * std::cos(angle), 2.0);
        EXPECT_NEAR(levels.right, centred * std::numbers::sqrt2 * std::sin(angle), 2.0);
        // Equal power: as loud as a centred sound wherever it is.
        EXPECT_NEAR(levels.left * levels.left + levels.right * levels.right, 2.0 * centred * centred, 4.0 * centred);
    }
}

// A source is refreshed only while it sounds: one that fell silent takes the volume it was given in
// the meantime when it plays again, and follows a change while it plays.
TEST_F(StereoRecordingTest, ASourceThatFellSilentPlaysAgainAtItsNewVolume) {
    const std::filesystem::path wav = test::MakeTempFolder("moo-silent") / "mix.wav";
    ASSERT_TRUE(AudioSystem::InitRecording(wav));
    constexpr double clipSeconds = 0.3;
    const auto clip = std::make_shared<const AudioClip>(
        "steady", std::vector<float>(static_cast<std::size_t>(clipSeconds * AudioClip::SampleRate), 0.25f));
    const double full = std::abs(clip->Samples().front());
    AudioSource* source = scene->CreateObject("Speaker")->AddComponent<AudioSource>([&](AudioSource& s) {
        s.clip = clip;
        s.volume = 0.2f;
    });
    source->Play();
    const double firstAt = Time::RealTime();
    StepFrames(24);  // the clip has ended
    ASSERT_FALSE(source->IsPlaying());
    source->volume = 0.5f;
    StepFrames(6);
    source->Play();
    const double againAt = Time::RealTime();
    StepFrames(9);
    source->volume = 1.f;
    StepFrames(15);
    AudioSystem::Shutdown();

    std::ifstream in(wav, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    struct Stretch {
        const char* name;
        double from;
        double seconds;
        double volume;
    };
    for (const Stretch& s :
         {Stretch{"first play", firstAt + 0.02, 0.24, 0.2}, Stretch{"played again", againAt + 0.02, 0.11, 0.5},
          Stretch{"turned up while playing", againAt + 0.19, 0.08, 1.0}}) {
        SCOPED_TRACE(s.name);
        const ChannelLevels levels = ReadLevels(bytes, s.from, s.seconds);
        EXPECT_NEAR(levels.left, full * s.volume, 2.0);
        EXPECT_NEAR(levels.right, full * s.volume, 2.0);
    }
}

TEST(StereoField, EverySoundIsCentredUntilAFieldIsSet) {
    AudioSystem::Shutdown();
    EXPECT_EQ(AudioSystem::PanAt(-100.f), 0.f);
    AudioSystem::SetStereoField(FieldLeft, FieldRight);
    EXPECT_FLOAT_EQ(AudioSystem::PanAt(FieldLeft), -AudioSystem::FieldEdgePan);
    EXPECT_EQ(AudioSystem::PanAt(std::nanf("")), 0.f);
    AudioSystem::Shutdown();
    EXPECT_EQ(AudioSystem::PanAt(FieldLeft), 0.f);
}

}  // namespace
}  // namespace moo
