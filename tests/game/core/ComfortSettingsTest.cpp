// The comfort choices' engine side: the game speed under the pause, the built-in player's normal
// speed, the battery saver's frame-rate cap by phase, and the levels' range.

#include "core/ComfortSettings.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Paths.h"
#include "platform/core/Time.h"
#include "platform/storage/StoredSettings.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UIText.h"

#include "support/GameFixture.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <vector>

namespace moo::test {
namespace {

/// Choices in a settings file of the case's own, so that none reaches another case.
class ComfortSettingsTest : public GameFixture {
protected:
    // The folder in use is remembered in the initialiser list, before the body replaces it. The
    // settings are closed after the switch, so that the case begins with the file in its own
    // folder.
    ComfortSettingsTest() : previousFolder(Paths::DataFolder()) {
        dataDir = MakeTempFolder("moo-comfort");
        Paths::SetDataFolder(dataDir);
        StoredSettings::Close();
    }
    ~ComfortSettingsTest() override {
        // The settings are closed while the case's folder is still the current one, so that
        // changed values are written there and not into the folder put back next. The case's
        // folder is deleted last, once nothing is left to write to it.
        StoredSettings::Close();
        Paths::SetDataFolder(previousFolder);
        std::filesystem::remove_all(dataDir);
    }

    std::filesystem::path previousFolder;
    std::filesystem::path dataDir;
};

TEST_F(ComfortSettingsTest, NothingChangesUntilAPlayerChooses) {
    ComfortSettings::Apply();
    for (const EComfortOption option : ComfortSettings::AllOptions())
        EXPECT_FALSE(ComfortSettings::IsOn(option)) << ComfortSettings::Key(option);
    EXPECT_FALSE(Tween::ReducedMotion());
    EXPECT_EQ(UIText::TextScale(), 1.f);
    EXPECT_EQ(Time::GameSpeed(), 1.f);
    // Zero stands for no cap.
    EXPECT_EQ(ComfortSettings::FrameRateCap(EGameState::MainMenu), 0);
    for (const char* level : {"MusicLevel", "SFXLevel"}) {
        // The start value differs from the expected 0, so the check passes only if GetFloat has
        // really written the level.
        float db = -1.f;
        ASSERT_TRUE(AudioMixer::Main().GetFloat(level, db));
        EXPECT_EQ(db, 0.f) << level;
    }
}

TEST_F(ComfortSettingsTest, TheSlowerGameRunsScaledTimeAtThreeQuartersUnderThePause) {
    ComfortSettings::Set(EComfortOption::SlowerGame, true);
    // The choice takes effect without a call to Apply. Of a 0.02 s frame, 0.02 * 0.75 = 0.015 s
    // reaches scaled time.
    StepFrame(0.02);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.015f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.02f);
    EXPECT_EQ(Time::TimeScale(), 1.f) << "the pause's scale is left to the pause";
    // Game speed and time scale are separate factors of the scaled delta. A scale of 0 stops the
    // game at either speed, and putting it back to 1 does not disturb the chosen speed.
    Time::SetTimeScale(0.f);
    StepFrame(0.02);
    EXPECT_EQ(Time::DeltaTime(), 0.f);
    Time::SetTimeScale(1.f);

    // The built-in player plays at the normal speed, whatever is chosen, and so its runs repeat.
    ComfortSettings::KeepNormalSpeed(true);
    StepFrame(0.02);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.02f);
    // The choice was already on. Making it again while the normal speed is kept must not bring the
    // slower speed back.
    ComfortSettings::Set(EComfortOption::SlowerGame, true);
    EXPECT_EQ(Time::GameSpeed(), 1.f);

    // Speed and choice are static state with no object to discard, so both are undone here. The
    // last frame shows scaled time running in full again.
    ComfortSettings::KeepNormalSpeed(false);
    ComfortSettings::Set(EComfortOption::SlowerGame, false);
    StepFrame(0.02);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.02f);
}

TEST_F(ComfortSettingsTest, TheBatterySaverCapsMenusAndPauseAndPlayOnlyWhenAskedFor) {
    struct Case {
        bool saver;
        bool inPlay;
        EGameState phase;
        int cap;
    };
    // The in-play choice does nothing by itself: with the saver off, Gameplay stays at 0. With the
    // saver on, the menu, the pause and the end screen are held to 30, and Gameplay joins them
    // only if the second choice is on too.
    for (const Case& c : {Case{false, false, EGameState::MainMenu, 0}, Case{false, true, EGameState::Gameplay, 0},
                          Case{true, false, EGameState::MainMenu, 30}, Case{true, false, EGameState::Pause, 30},
                          Case{true, false, EGameState::EndGame, 30}, Case{true, false, EGameState::Gameplay, 0},
                          Case{true, true, EGameState::Gameplay, 30}, Case{true, true, EGameState::Pause, 30}}) {
        // Both choices are set for each case, as those of the case before would otherwise still
        // hold.
        ComfortSettings::Set(EComfortOption::BatterySaver, c.saver);
        ComfortSettings::Set(EComfortOption::BatterySaverInPlay, c.inPlay);
        EXPECT_EQ(ComfortSettings::FrameRateCap(c.phase), c.cap)
            << "saver " << c.saver << ", in play " << c.inPlay << ", " << ToString(c.phase);
    }
}

TEST_F(ComfortSettingsTest, TheLevelsStayInTheirRangeOnTheMixerAndInTheStore) {
    struct Case {
        EVolumeChannel channel;
        float asked;
        float kept;
    };
    // The range runs from -30 to 0 dB. Levels inside it are kept as asked, 6 comes down to 0 and
    // -60 comes up to -30.
    for (const Case& c : {Case{EVolumeChannel::Music, -12.f, -12.f}, Case{EVolumeChannel::Effects, -7.f, -7.f},
                          Case{EVolumeChannel::Music, 6.f, 0.f}, Case{EVolumeChannel::Effects, -60.f, -30.f}}) {
        ComfortSettings::SetLevel(c.channel, c.asked);
        // A value outside the range, so a level left unwritten cannot pass for a kept one.
        float db = 99.f;
        ASSERT_TRUE(AudioMixer::Main().GetFloat(ComfortSettings::LevelParameter(c.channel), db));
        EXPECT_EQ(db, c.kept) << c.asked;
        EXPECT_EQ(ComfortSettings::Level(c.channel), c.kept) << c.asked;
    }
    // A stored level out of range (an edited file) is read back into it.
    StoredSettings::SetFloat("MusicLevel", -200.f);
    // The value was stored without going through SetLevel, so the limit has to be applied on
    // reading as well.
    EXPECT_EQ(ComfortSettings::Level(EVolumeChannel::Music), ComfortSettings::LowestLevelDb);
}

TEST_F(ComfortSettingsTest, EachChangeIsAnnouncedWithItsOption) {
    std::vector<EComfortOption> heard;
    ComfortSettings::OnChanged().Add([&](EComfortOption option) { heard.push_back(option); });
    ComfortSettings::Set(EComfortOption::LeftHanded, true);
    ComfortSettings::Set(EComfortOption::LargerText, true);
    // The whole list is compared, which also rules out a second announcement for one change and a
    // change of order.
    EXPECT_EQ(heard, (std::vector{EComfortOption::LeftHanded, EComfortOption::LargerText}));
    EXPECT_EQ(UIText::TextScale(), ComfortSettings::LargerTextScale);
}

}  // namespace
}  // namespace moo::test
