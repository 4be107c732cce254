// The music and sound switches heard: a headless run records its mix to a WAV file, and the file
// is searched for the game's own clips. With both channels on it holds the start jingle, the shots
// and the pops; with a channel switched off (and stored, as the switch does) that channel is silent.

#include "game/scene/HeadlessGame.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/core/Paths.h"
#include "platform/storage/StoredSettings.h"
#include "scene/GameState.h"
#include "support/TempFolder.h"
#include "tools/AutoplayPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numeric>

namespace moo::test {
namespace {

/// Mixes are compared at a quarter of the sample rate, in mono: plenty for telling clips apart.
constexpr int Decimation = 4;
constexpr long RunFrames = 60 * 17;

using Signal = std::vector<float>;

Signal Mono(const std::int16_t* stereo, std::size_t frames) {
    Signal out(frames / Decimation, 0.f);
    for (std::size_t i = 0; i < out.size() * Decimation; ++i)
        out[i / Decimation] += (stereo[2 * i] + stereo[2 * i + 1]) / (2.f * Decimation * 32768.f);
    return out;
}

Signal ReadWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 44 || std::string(bytes.data(), 4) != "RIFF" || std::string(bytes.data() + 36, 4) != "data") {
        ADD_FAILURE() << file << " is not the WAV file the recording writes";
        return {};
    }
    std::uint32_t dataBytes = 0;
    std::memcpy(&dataBytes, bytes.data() + 40, 4);
    EXPECT_EQ(dataBytes, bytes.size() - 44) << "the header gives the length of the sound";
    return Mono(reinterpret_cast<const std::int16_t*>(bytes.data() + 44), (bytes.size() - 44) / 4);
}

void Fft(std::vector<std::complex<double>>& a, bool inverse) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = 2 * M_PI / static_cast<double>(len) * (inverse ? 1 : -1);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w(1);
            for (std::size_t k = 0; k < len / 2; ++k, w *= step) {
                const auto u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
    if (inverse)
        for (auto& x : a) x /= static_cast<double>(n);
}

/// How well the clip matches the mix where it matches best: the normalised cross-correlation, 1
/// for the clip alone at its own loudness or any other, about 0 where it is not.
double BestMatch(const Signal& mix, const Signal& clip) {
    if (clip.empty() || mix.size() < clip.size()) return 0.0;
    std::size_t n = 1;
    while (n < mix.size() + clip.size()) n <<= 1;
    std::vector<std::complex<double>> a(n), b(n);
    std::copy(mix.begin(), mix.end(), a.begin());
    for (std::size_t k = 0; k < clip.size(); ++k) b[(n - k) % n] = clip[k];
    Fft(a, false);
    Fft(b, false);
    for (std::size_t i = 0; i < n; ++i) a[i] *= b[i];
    Fft(a, true);
    std::vector<double> energy(mix.size() + 1, 0.0);
    for (std::size_t i = 0; i < mix.size(); ++i) energy[i + 1] = energy[i] + double(mix[i]) * mix[i];
    const double clipEnergy = std::inner_product(clip.begin(), clip.end(), clip.begin(), 0.0);
    double best = 0.0;
    for (std::size_t o = 0; o + clip.size() <= mix.size(); ++o) {
        const double window = energy[o + clip.size()] - energy[o];
        if (window < 1e-6 * clip.size()) continue;  // silence matches nothing
        best = std::max(best, a[o].real() / std::sqrt(window * clipEnergy));
    }
    return best;
}

Signal ClipSignal(const char* name, double seconds = 10.0) {
    const AudioClipRef clip = AudioLibrary::Get(name);
    return Mono(clip->Samples().data(),
                std::min(clip->Frames(), static_cast<std::size_t>(seconds * AudioClip::SampleRate)));
}

/// Plays the first level headless with the autoplay bot and records the mix; the channels switched
/// off are stored as the switches store them, before the game starts.
Signal Record(const std::vector<const char*>& channelsOff) {
    const std::filesystem::path folder = MakeTempFolder("moo-mix");
    Paths::SetDataFolder(folder);
    GameState::Reset(4);
    for (const char* channel : channelsOff) StoredSettings::SetInt(channel, 0);
    StoredSettings::Close();

    ApplicationSettings settings = HeadlessGame::Settings(RunFrames);
    settings.recordAudioPath = (folder / "mix.wav").string();
    {
        HeadlessGame game(settings);
        Application& app = game.app;
        AutoplayPlayer bot;
        app.beforeFrame = [&bot] { bot.Step(); };
        app.Run();
    }  // the recording is complete once the application has shut its sound down
    Signal mix = ReadWav(settings.recordAudioPath);
    StoredSettings::Close();
    std::filesystem::remove_all(folder);
    return mix;
}

double BestPop(const Signal& mix) {
    return std::max(
        {BestMatch(mix, ClipSignal("pop1")), BestMatch(mix, ClipSignal("pop2")), BestMatch(mix, ClipSignal("pop3"))});
}
double BestMusic(const Signal& mix) {
    double best = 0.0;
    for (const char* track : {"music_gameplay", "music_gameplay_bright", "music_gameplay_dark"})
        best = std::max(best, BestMatch(mix, ClipSignal(track, 3.0)));
    return best;
}

TEST(RecordedMixTest, TheSwitchesAreHeard) {
    const Signal both = Record({});
    const Signal noMusic = Record({"MusicVolume"});
    const Signal noSound = Record({"SFXVolume"});
    ASSERT_GT(both.size(), static_cast<std::size_t>(16 * AudioClip::SampleRate / Decimation))
        << "the whole run is there";
    ASSERT_EQ(noMusic.size(), both.size());
    ASSERT_EQ(noSound.size(), both.size());

    // With sound on: the jingle, the shots and the pops are there, and the music under them.
    EXPECT_GT(BestMatch(both, ClipSignal("start")), 0.6);
    EXPECT_GT(BestMatch(both, ClipSignal("shot")), 0.6);
    EXPECT_GT(BestPop(both), 0.5);
    EXPECT_GT(BestMusic(both), 0.6);

    // Music off: the effects as before, no music at all.
    EXPECT_GT(BestMatch(noMusic, ClipSignal("start")), 0.85);
    EXPECT_GT(BestMatch(noMusic, ClipSignal("shot")), 0.9);
    EXPECT_GT(BestPop(noMusic), 0.7);
    EXPECT_LT(BestMusic(noMusic), 0.3);
    // Sound off: the music alone.
    EXPECT_GT(BestMusic(noSound), 0.9);
    EXPECT_LT(BestMatch(noSound, ClipSignal("start")), 0.3);
    EXPECT_LT(BestMatch(noSound, ClipSignal("shot")), 0.3);
    EXPECT_LT(BestPop(noSound), 0.3);

    // A switched-off channel is silent, not quieter: the two channels add up to the whole mix.
    double residue = 0.0, total = 0.0;
    for (std::size_t i = 0; i < both.size(); ++i) {
        residue += std::abs(both[i] - noMusic[i] - noSound[i]);
        total += std::abs(both[i]);
    }
    EXPECT_LT(residue, 0.01 * total);
}

}  // namespace
}  // namespace moo::test
