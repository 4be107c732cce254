// Sources in the silent back end: playback positions follow the real-time clock frame by frame.

#include "platform/audio/AudioSource.h"
#include "support/CoreFixture.h"

#include <gtest/gtest.h>

namespace moo {
namespace {

constexpr double Frame = 1.0 / 60.0;
// Far below one frame (about 0.0167 s), so a position that is a single frame off fails.
constexpr double Tolerance = 1e-4;

// The length is cut to whole samples, and every sample has the same constant value.
AudioClipRef MakeClip(double seconds) {
    const auto frames = static_cast<std::size_t>(seconds * AudioClip::SampleRate);
    return std::make_shared<const AudioClip>("tone", std::vector<float>(frames, 0.25f));
}

class AudioSourceTest : public test::CoreFixture {
protected:
    // The fields are set in the callback because it runs before the component wakes; set
    // afterwards, playOnAwake would come too late. Each call also points object at the newest
    // speaker.
    AudioSource* MakeSource(double clipSeconds, bool loop, bool playOnAwake = false) {
        object = scene->CreateObject("Speaker");
        return object->AddComponent<AudioSource>([&](AudioSource& s) {
            s.clip = MakeClip(clipSeconds);
            s.loop = loop;
            s.playOnAwake = playOnAwake;
        });
    }
    /// Frames as the app loop runs them, the sound clocks' update included.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) StepFrame(Frame);
    }

    SceneObject* object = nullptr;
};

TEST_F(AudioSourceTest, PositionAdvancesWithFrames) {
    AudioSource* source = MakeSource(1.0, false);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.0, Tolerance);
    Step(30);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.5, Tolerance);
}

// What a source must report after the given number of frames, with time as the position in the
// clip in seconds.
struct EndCase {
    bool loop;
    int frames;
    bool playing;
    double time;
};

TEST_F(AudioSourceTest, ALoopWrapsAndAOneOffStopsAtItsEnd) {
    // A 0.5 s clip; 45 frames are 0.75 s.
    const EndCase cases[] = {
        {true, 15, true, 0.25},        {true, 45, true, 0.25},  {true, 75, true, 0.25},  {false, 15, true, 0.25},
        {false, 29, true, 29 * Frame}, {false, 31, false, 0.0}, {false, 45, false, 0.0},
    };
    // At 45 frames a loop is at 0.75 - 0.5 = 0.25 s, and at 75 frames it has wrapped twice, 1.25 -
    // 1.0 = 0.25 s. A one-off is checked at 29 and 31 frames, so rounding at exactly 30 does not
    // matter; once ended, it reads 0.
    for (const EndCase& c : cases) {
        AudioSource* source = MakeSource(0.5, c.loop);
        source->Play();
        Step(c.frames);
        EXPECT_EQ(source->IsPlaying(), c.playing) << "loop " << c.loop << ", " << c.frames << " frames";
        EXPECT_NEAR(source->Time(), c.time, Tolerance) << "loop " << c.loop << ", " << c.frames << " frames";
    }
}

TEST_F(AudioSourceTest, PauseAndUnPauseKeepThePosition) {
    AudioSource* source = MakeSource(2.0, false);
    source->Play();
    Step(20);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    // These 120 frames are 2 s, the whole clip, so a pause that let the clock run would show as a
    // moved or ended source.
    Step(120);
    EXPECT_NEAR(source->Time(), 20 * Frame, Tolerance);

    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    Step(10);
    EXPECT_NEAR(source->Time(), 30 * Frame, Tolerance);

    // Play restarts from the top, even from a pause.
    source->Pause();
    source->Play();
    EXPECT_NEAR(source->Time(), 0.0, Tolerance);
}

TEST_F(AudioSourceTest, StopReturnsToTheStart) {
    AudioSource* source = MakeSource(1.0, true);
    source->Play();
    Step(20);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(source->IsPaused());
    EXPECT_EQ(source->Time(), 0.0);
    source->UnPause();  // nothing was paused
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, SetTimeMovesAPlayingSourceOrTheNextStart) {
    AudioSource* source = MakeSource(1.0, true);
    // On a stopped source this sets where the next Play begins: 0.75 s plus 30 frames is 1.25 s,
    // which wraps to 0.25 s.
    source->SetTime(0.75);
    EXPECT_NEAR(source->Time(), 0.75, Tolerance);
    source->Play();
    Step(30);
    EXPECT_NEAR(source->Time(), 0.25, Tolerance);  // wrapped

    // A position past the end of a looping clip wraps as well: 1.6 s in a 1 s clip is 0.6 s.
    source->SetTime(1.6);
    EXPECT_NEAR(source->Time(), 0.6, Tolerance);
    source->Pause();
    // The position can be moved during a pause. The five paused frames add nothing, then six
    // playing frames add 0.1 s.
    source->SetTime(0.1);
    Step(5);
    EXPECT_NEAR(source->Time(), 0.1, Tolerance);
    source->UnPause();
    Step(6);
    EXPECT_NEAR(source->Time(), 0.2, Tolerance);

    source->Stop();
    source->Play();
    EXPECT_NEAR(source->Time(), 0.0, Tolerance);  // a start set while stopped is used once
}

TEST_F(AudioSourceTest, DeactivationStopsAndPlayOnAwakeStartsAgain) {
    AudioSource* source = MakeSource(1.0, true, true);
    // No Play call was needed: playOnAwake started the source while the component was being added.
    EXPECT_TRUE(source->IsPlaying());
    Step(20);
    object->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0);
    source->Play();  // a switched-off source does not play
    EXPECT_FALSE(source->IsPlaying());

    object->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    // The new start is from the top, not from the 20 frames reached before deactivation.
    EXPECT_NEAR(source->Time(), 0.0, Tolerance);

    // Switching off the component alone stops it too, with its object still active.
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, SoundRunsOnRealTimeWhileTheGameIsFrozen) {
    AudioSource* source = MakeSource(1.0, false);
    source->Play();
    // The time scale is set through a static call, not on this scene, so the test puts it back to
    // 1 at its end.
    Time::SetTimeScale(0.f);
    Step(30);
    EXPECT_NEAR(source->Time(), 0.5, Tolerance);
    Time::SetTimeScale(1.f);
}

TEST_F(AudioSourceTest, OneShotsLeaveTheClipAlone) {
    AudioSource* source = MakeSource(1.0, false);
    // IsPlaying and Time speak only for the source's own clip, so a one-shot changes neither.
    source->PlayOneShot(MakeClip(0.2), 0.5f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0);
    source->Play();
    source->PlayOneShot(MakeClip(0.2));
    // 15 frames are 0.25 s, longer than the 0.2 s one-shot, so its end must not disturb the clip's
    // position either.
    Step(15);
    EXPECT_NEAR(source->Time(), 0.25, Tolerance);
}

TEST_F(AudioSourceTest, NoClipPlaysNothing) {
    AudioSource* source = MakeSource(1.0, false);
    // The source was made with a clip and loses it before Play, which must then leave it stopped.
    source->clip.reset();
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
}  // namespace moo
