/*
 * Checks how decibel levels, set by parameter name, become linear gains that multiply down a chain
 * of groups, and what is left of a mixer whose file cannot be loaded. Most tests build their own
 * mixer through AddGroup or Load; one only reads the shared AudioMixer::Main(). Load failures are
 * observed through the Log's shared warning count and last message, so the count is taken just
 * before each Load and compared after it.
 */
#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace moo {
namespace {

struct DbCase {
    float db;
    float linear;
};

TEST(AudioMixer, DecibelsToLinearGain) {
    const DbCase cases[] = {{-80.f, 0.f}, {-120.f, 0.f}, {0.f, 1.f}, {-6.f, 0.501f}, {-20.f, 0.1f}, {6.f, 1.995f}};
    for (const DbCase& c : cases) {
        EXPECT_NEAR(AudioMixer::DbToLinear(c.db), c.linear, 0.001f) << c.db << " dB";
        // Silence has no way back: -80 and -120 dB both give 0, so only audible gains are
        // converted in both directions. For example, 0.501 returns about -6.003 dB, inside the
        // 0.01 tolerance.
        if (c.linear > 0.f) {
            EXPECT_NEAR(AudioMixer::LinearToDb(c.linear), c.db, 0.01f) << c.db << " dB";
        }
    }
    EXPECT_EQ(AudioMixer::LinearToDb(0.f), AudioMixer::SilentDb);
}

TEST(AudioMixer, GroupGainIsTheProductOfItsChain) {
    AudioMixer mixer;
    // A null parent puts the group directly under the master, as the assertion on Parent() below
    // confirms.
    AudioMixerGroup& music = mixer.AddGroup("Music", nullptr, "MusicVolume");
    AudioMixerGroup& battle = mixer.AddGroup("Battle", &music, "");
    ASSERT_EQ(battle.Parent(), &music);
    ASSERT_EQ(music.Parent(), &mixer.Master());

    EXPECT_TRUE(mixer.SetFloat("MasterVolume", -6.f));
    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -6.f));
    // Two steps of -6 dB, master and Music, give 0.501 * 0.501, about 0.251. Battle adds no change
    // of its own, so it equals Music.
    EXPECT_NEAR(battle.ChainGain(), 0.501f * 0.501f, 0.001f);
    EXPECT_NEAR(music.ChainGain(), 0.501f * 0.501f, 0.001f);
    EXPECT_NEAR(mixer.Master().ChainGain(), 0.501f, 0.001f);

    // A switched-off channel silences everything under it, whatever the other levels.
    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -80.f));
    EXPECT_EQ(battle.ChainGain(), 0.f);
    EXPECT_GT(mixer.Master().ChainGain(), 0.f);
}

TEST(AudioMixer, ExposedParametersReadBackAndClamp) {
    AudioMixer mixer;
    mixer.AddGroup("SFX", nullptr, "SFXVolume", -3.f);
    // A value that no group holds, so a GetFloat that succeeded without writing would show.
    float db = 99.f;
    ASSERT_TRUE(mixer.GetFloat("SFXVolume", db));
    EXPECT_EQ(db, -3.f);

    // Values below the floor are accepted but stored as SilentDb, so the call still returns true.
    EXPECT_TRUE(mixer.SetFloat("SFXVolume", -200.f));
    mixer.GetFloat("SFXVolume", db);
    EXPECT_EQ(db, AudioMixer::SilentDb);

    EXPECT_FALSE(mixer.SetFloat("NoSuchVolume", 0.f));
    // A failed read must leave the caller's variable alone, so 12 has to survive the call.
    db = 12.f;
    EXPECT_FALSE(mixer.GetFloat("NoSuchVolume", db));
    EXPECT_EQ(db, 12.f);
}

TEST(AudioMixer, TheGameMixerHasMasterMusicAndSfx) {
    AudioMixer& mixer = AudioMixer::Main();
    for (const char* name : {"Master", "Music", "SFX", "Music Level", "SFX Level"})
        EXPECT_NE(mixer.FindGroup(name), nullptr) << name;
    // Each switched channel sits under its level, and the levels under the master.
    EXPECT_EQ(mixer.FindGroup("Music")->Parent(), mixer.FindGroup("Music Level"));
    EXPECT_EQ(mixer.FindGroup("SFX")->Parent(), mixer.FindGroup("SFX Level"));
    EXPECT_EQ(mixer.FindGroup("Music Level")->Parent(), &mixer.Master());
    EXPECT_EQ(mixer.FindGroup("SFX Level")->Parent(), &mixer.Master());
    float db = 1.f;
    for (const char* parameter : {"MasterVolume", "MusicVolume", "SFXVolume", "MusicLevel", "SFXLevel"})
        EXPECT_TRUE(mixer.GetFloat(parameter, db)) << parameter;
    // The levels start at unity: the mix sounds as it did before they existed.
    for (const char* parameter : {"MusicLevel", "SFXLevel"}) {
        ASSERT_TRUE(mixer.GetFloat(parameter, db));
        EXPECT_EQ(db, 0.f) << parameter;
    }
}

TEST(AudioMixer, ABadMixerFileIsReportedWithItsField) {
    const auto file = std::filesystem::temp_directory_path() / "moo_bad_mixer.json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(file) << R"({"groups": [{"name": "Music", "parent": "Nowhere"}]})";
    AudioMixer mixer;
    const int warnings = Log::WarningCount();
    EXPECT_FALSE(mixer.Load(file));
    // One bad field gives exactly one warning, and the message must name both the file and the
    // field's path.
    EXPECT_EQ(Log::WarningCount(), warnings + 1);
    EXPECT_NE(Log::LastMessage().find("moo_bad_mixer.json"), std::string::npos) << Log::LastMessage();
    EXPECT_NE(Log::LastMessage().find("groups[0].parent"), std::string::npos) << Log::LastMessage();
    // The group with the unknown parent is not kept, while the master remains usable for lookups.
    EXPECT_EQ(mixer.FindGroup("Music"), nullptr);
    EXPECT_NE(mixer.FindGroup("Master"), nullptr);
    std::filesystem::remove(file);
}

TEST(AudioMixer, AFolderInPlaceOfTheMixerFileLeavesOnlyMaster) {
    const auto file = std::filesystem::temp_directory_path() / "moo_mixer_folder.json";
    // The path exists but is a directory, so this takes a different route to failure from
    // malformed JSON.
    std::filesystem::create_directories(file);
    AudioMixer mixer;
    const int warnings = Log::WarningCount();
    EXPECT_FALSE(mixer.Load(file));
    EXPECT_GT(Log::WarningCount(), warnings);
    EXPECT_NE(Log::LastMessage().find("moo_mixer_folder.json"), std::string::npos) << Log::LastMessage();
    EXPECT_NE(mixer.FindGroup("Master"), nullptr);
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace moo
