// The SDL_mixer back end, on SDL's dummy driver (which consumes sound at the real rate).

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "support/CoreFixture.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

namespace moo {
namespace {

// Most checks count SDL_mixer's channels, so a test must start with none in use. Opening and
// closing the device around each test gives that.
class AudioDeviceTest : public test::CoreFixture {
protected:
    void SetUp() override {
        if (!AudioSystem::Init(true)) GTEST_SKIP() << "no audio device opens here, not even the dummy one";
        // The music loops are made in the background; timed checks of channels must not wait on them.
        AudioLibrary::AwaitMade();
    }
    // GoogleTest calls this after a skipped SetUp too, and one test shuts the system down itself,
    // so Shutdown also gets called when no device is open.
    void TearDown() override { AudioSystem::Shutdown(); }

    // The source is only configured here; the test starts it.
    AudioSource* MakeSource(const char* clipName, const char* groupName, bool loop) {
        SceneObject* object = scene->CreateObject(clipName);
        return object->AddComponent<AudioSource>([&](AudioSource& s) {
            s.clip = AudioLibrary::Get(clipName);
            s.group = AudioMixer::Main().FindGroup(groupName);
            s.loop = loop;
        });
    }
    /// The volume of the one channel that plays, or -1.
    static int PlayingChannelVolume() {
        int volume = -1;
        // Passing -1 asks for the number of channels without changing it, and Mix_Volume with -1
        // likewise only reads. With several channels playing the last one would win, so callers
        // keep to one.
        for (int c = 0; c < Mix_AllocateChannels(-1); ++c)
            if (Mix_Playing(c)) volume = Mix_Volume(c, -1);
        return volume;
    }
};

TEST_F(AudioDeviceTest, SourcesPlayOnChannelsAtTheirMixedVolume) {
    ASSERT_TRUE(AudioSystem::HasDevice());
    AudioMixer& mixer = AudioMixer::Main();
    ASSERT_TRUE(mixer.SetFloat("MasterVolume", 0.f));
    ASSERT_TRUE(mixer.SetFloat("MusicVolume", -6.f));

    AudioSource* music = MakeSource("music_menu", "Music", true);
    music->volume = 0.5f;
    music->Play();
    EXPECT_EQ(AudioSystem::BusyChannels(), 1);
    // -6 dB is a factor of 10^(-6/20), about 0.501. With the source at 0.5 and SDL_mixer's full
    // volume of 128 that gives 32, and 1 is allowed for rounding.
    EXPECT_NEAR(PlayingChannelVolume(), std::lround(128 * 0.5 * 0.501), 1);

    // Mixer changes reach a playing channel at the next audio update.
    mixer.SetFloat("MusicVolume", AudioMixer::SilentDb);
    AudioSystem::Update();
    EXPECT_EQ(PlayingChannelVolume(), 0);
    mixer.SetFloat("MusicVolume", 0.f);
    music->mute = true;
    AudioSystem::Update();
    EXPECT_EQ(PlayingChannelVolume(), 0);
    music->mute = false;
    AudioSystem::Update();
    // At 0 dB the factor is 1, so only the source's 0.5 of 128 remains.
    EXPECT_EQ(PlayingChannelVolume(), 64);

    music->Pause();
    // With -1 this returns how many channels are paused.
    EXPECT_EQ(Mix_Paused(-1), 1);
    music->UnPause();
    EXPECT_EQ(Mix_Paused(-1), 0);
    // Seeking during play must not leave the old channel sounding beside a new one.
    music->SetTime(3.0);  // a loop started mid-way
    EXPECT_EQ(AudioSystem::BusyChannels(), 1);
    music->Stop();
    EXPECT_EQ(AudioSystem::BusyChannels(), 0);
    mixer.SetFloat("MusicVolume", -3.f);
}

TEST_F(AudioDeviceTest, AOneOffFreesItsChannelWhenDone) {
    AudioSource* source = MakeSource("hit", "SFX", false);
    source->Play();
    source->PlayOneShot(AudioLibrary::Get("shot"), 0.5f);
    EXPECT_EQ(AudioSystem::BusyChannels(), 2);
    const double length = std::max(AudioLibrary::Get("hit")->Length(), AudioLibrary::Get("shot")->Length());

    // Real time passes for the device; the game clock is stepped to match. The wait ends as soon as
    // the channels are free; its limit only stops a fault from hanging, on however loaded a machine.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (AudioSystem::BusyChannels() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        StepFrame(0.02);
    }
    EXPECT_EQ(AudioSystem::BusyChannels(), 0);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_GE(Time::RealTime(), length * 0.5);
}

TEST_F(AudioDeviceTest, DestroyingAnObjectSilencesItsSources) {
    AudioSource* source = MakeSource("music_boss", "Music", true);
    source->Play();
    source->PlayOneShot(AudioLibrary::Get("moo"));
    EXPECT_EQ(AudioSystem::BusyChannels(), 2);
    scene->Destroy(&source->Object());
    // The destruction takes effect with the frame. The boss music loops and would never end by
    // itself, so a count of 0 means it was stopped.
    StepFrame();
    EXPECT_EQ(AudioSystem::BusyChannels(), 0);
}

TEST_F(AudioDeviceTest, ABurstOfEffectsNeverTakesTheMusicChannel) {
    AudioSource* music = MakeSource("music_gameplay", "Music", true);
    AudioSource* effects = MakeSource("pop1", "SFX", false);
    // The burst comes before the music starts, the harder order: 60 requests compete for 28
    // channels, and the rest find none.
    for (int i = 0; i < 60; ++i) effects->PlayOneShot(AudioLibrary::Get("pop1"));
    music->Play();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(AudioSystem::BusyChannels(), 28 + 1);  // 4 of the 32 channels are kept for loops
    // Stop ends the one-offs as well, which leaves just the music.
    effects->Stop();
    EXPECT_EQ(AudioSystem::BusyChannels(), 1);
}

TEST_F(AudioDeviceTest, ShutdownFallsBackToSilence) {
    AudioSource* source = MakeSource("music_menu", "Music", true);
    source->Play();
    AudioSystem::Shutdown();
    EXPECT_FALSE(AudioSystem::HasDevice());
    // With no device the position follows the game clock: 30 frames of 1/60 s make 0.5 s.
    StepFrames(30);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.5, 1e-3);
}

// SDL lets go of a driver that opened no device on a thread of its own; the next open waits for it.
class AudioDeviceNotOpenedTest : public test::CoreFixture {
protected:
    void TearDown() override {
        AudioSystem::Shutdown();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_DISKAUDIOFILE");
    }
};

TEST_F(AudioDeviceNotOpenedTest, LeavesSilenceAndTheNextDeviceOpens) {
    // SDL's file driver opens no device where its file cannot be written.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/nonexistent-folder/mix.raw", 1);
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(AudioSystem::Init(true));
        EXPECT_FALSE(AudioSystem::HasDevice());
    }
    SceneObject* object = scene->CreateObject("music");
    AudioSource* music = object->AddComponent<AudioSource>([](AudioSource& s) {
        s.clip = AudioLibrary::Get("music_menu");
        s.loop = true;
    });
    music->Play();
    EXPECT_EQ(AudioSystem::BusyChannels(), 0);
    EXPECT_TRUE(music->IsPlaying());

    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!AudioSystem::Init(true)) GTEST_SKIP() << "no audio device opens here, not even the dummy one";
    EXPECT_TRUE(AudioSystem::HasDevice());
    AudioLibrary::AwaitMade();
    music->Play();
    EXPECT_EQ(AudioSystem::BusyChannels(), 1);
}

}  // namespace
}  // namespace moo
