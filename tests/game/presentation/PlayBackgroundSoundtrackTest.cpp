// The music of play: which track plays on entering a level, and how it follows the game's phases.

#include "game/core/GameFlowFixture.h"

#include "platform/audio/AudioSource.h"
#include "presentation/PlayBackgroundSoundtrack.h"

#include <set>

namespace moo::test {
namespace {

class PlayBackgroundSoundtrackTest : public GameFlowFixture {
protected:
    static AudioClipRef Tone(const std::string& name, double seconds) {
        // One sample for each 1/44100 s, so 1.0 gives 44100 samples. The constant level is enough,
        // as the tests read names and positions, not sound.
        return std::make_shared<AudioClip>(name, std::vector<float>(static_cast<std::size_t>(seconds * 44100), 0.2f));
    }

    void BuildMusic() {
        StartGameScene();
        SceneObject* flow = scene->CreateObject("Music");
        auto source = [&](const char* name, bool loop) {
            return flow->CreateChild(name)->AddComponent<AudioSource>([loop](AudioSource& a) { a.loop = loop; });
        };
        jingle = source("Jingle", false);
        jingle->clip = Tone("start", 1.0);
        // This source gets no clip here; the component gives it one of the three tracks when a
        // level is entered.
        gameplay = source("Gameplay", true);
        boss = source("Boss", true);
        boss->clip = Tone("boss", 20.0);
        music = flow->AddComponent<PlayBackgroundSoundtrack>([this](PlayBackgroundSoundtrack& p) {
            for (const char* track : {"one", "two", "three"}) p.gameplayClip.push_back({Tone(track, 20.0), nullptr});
            p.gameStartAudioSource = jingle;
            p.gameplayAudioSource = gameplay;
            p.bossAudioSource = boss;
        });
        StepFrame();
    }

    /// Enters a level as the game manager does: the track is chosen, then the phase is Gameplay.
    void Enter(int level) {
        progression->SetCurrentLevel(level);
        // The level is set first because the boss question depends on it. When the phase is
        // already Gameplay, the last call changes no phase, which is how chained Endless levels
        // are played out here.
        music->ChangeGameplayTrack(manager->IsBossLevel());
        manager->ChangeState(EGameState::Gameplay);
        StepFrames(30);  // half of the one-second jingle
    }
    std::string Playing() const {
        const AudioSource* s = music->CurrentAudioSource();
        // An empty name stands for both no source and a silent one, so a paused track reads as
        // nothing playing.
        return s != nullptr && s->IsPlaying() ? s->clip->Name() : "";
    }

    AudioSource* jingle = nullptr;
    AudioSource* gameplay = nullptr;
    AudioSource* boss = nullptr;
    PlayBackgroundSoundtrack* music = nullptr;
};

TEST_F(PlayBackgroundSoundtrackTest, EveryNormalLevelRestartsWithTheJingleAndAFreshTrack) {
    BuildMusic();
    std::set<std::string> chosen;
    for (int level = 1; level <= 12; ++level) {
        Enter(level);
        EXPECT_NE(Playing(), "") << "level " << level;
        EXPECT_TRUE(jingle->IsPlaying()) << "level " << level << " opens with the jingle";
        // Half a second has passed since entering, so a restarted track is near 0.5, while one
        // carried on would be past 0.6.
        EXPECT_LT(music->CurrentAudioSource()->Time(), 0.6) << "started again, not continued";
        // Boss levels are left out, as their own clip would add a fourth name to the set.
        if (!manager->IsBossLevel()) chosen.insert(Playing());
        // Leaving play makes the next entry a real phase change. The 90 frames also outlast the
        // jingle's remaining half second.
        manager->ChangeState(EGameState::EndGame);
        StepFrames(90);
        EXPECT_FALSE(jingle->IsPlaying());
    }
    EXPECT_EQ(chosen.size(), 3u) << "each level draws one of the three tracks";
}

TEST_F(PlayBackgroundSoundtrackTest, EndlessLevelsOfAStageKeepTheMusicAndABossOrANewStageChangesIt) {
    BuildMusic();
    manager->SetGameMode(GameManager::EGameMode::Endless);
    Enter(1);  // the first Endless level starts the music
    const std::string first = Playing();
    ASSERT_NE(first, "");
    // Two more seconds let the jingle run out, so its silence after the next level shows that it
    // was not started again.
    StepFrames(120);
    const double before = gameplay->Time();

    Enter(2);  // chained: no phase change, the music runs on
    EXPECT_EQ(Playing(), first);
    EXPECT_GT(gameplay->Time(), before) << "not restarted";
    EXPECT_FALSE(jingle->IsPlaying());

    Enter(10);
    EXPECT_EQ(Playing(), "boss");
    EXPECT_TRUE(jingle->IsPlaying()) << "the boss comes with the jingle";
    EXPECT_FALSE(gameplay->IsPlaying());

    Enter(11);  // the first level of a new stage
    EXPECT_NE(Playing(), "boss");
    EXPECT_NE(Playing(), "");
    EXPECT_TRUE(jingle->IsPlaying());
    EXPECT_LT(gameplay->Time(), 0.6);
}

TEST_F(PlayBackgroundSoundtrackTest, PauseHoldsTheMusicAndPlayResumesItWithoutTheJingle) {
    BuildMusic();
    Enter(1);
    // By now 2.5 s have passed and the one-second jingle is over, so hearing it after the pause
    // could only mean a restart.
    StepFrames(120);
    const double at = music->CurrentAudioSource()->Time();
    manager->ChangeState(EGameState::Pause);
    StepFrames(120);
    EXPECT_EQ(Playing(), "");
    // Compared exactly, since a paused source must not advance at all.
    EXPECT_DOUBLE_EQ(music->CurrentAudioSource()->Time(), at);
    manager->ChangeState(EGameState::Gameplay);
    EXPECT_NE(Playing(), "");
    // Read right after the phase change with no frame between, so the position must still be the
    // one held during the pause.
    EXPECT_NEAR(music->CurrentAudioSource()->Time(), at, 1e-6);
    EXPECT_FALSE(jingle->IsPlaying());
}

}  // namespace
}  // namespace moo::test
