// One reset puts every engine holder of process-wide state back as at start-up.

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Layers.h"
#include "platform/core/Paths.h"
#include "platform/render/SortingLayers.h"
#include "platform/runtime/EngineState.h"
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <string>

namespace moo {
namespace {

// One row per holder. The two functions are a pair: fresh has to turn false once change has run,
// or the row proves nothing.
struct HolderCase {
    std::string holder;
    /// What a case before could leave behind.
    std::function<void()> change;
    /// True as at start-up.
    std::function<bool()> fresh;
};

float Volume(const char* parameter) {
    float db = 0.f;
    EXPECT_TRUE(AudioMixer::Main().GetFloat(parameter, db));
    return db;
}

class EngineStateReset : public ::testing::TestWithParam<HolderCase> {};

// Resets first, since earlier tests in the process may have changed the holder, then expects fresh
// to be true, false after the change, and true again. The two ASSERTs stop a case whose change
// does not show, which would otherwise pass even if Reset did nothing.
TEST_P(EngineStateReset, PutsTheHolderBackAsAtStartUp) {
    const HolderCase& c = GetParam();
    EngineState::Reset();
    ASSERT_TRUE(c.fresh()) << c.holder << " is not fresh to begin with";
    c.change();
    ASSERT_FALSE(c.fresh()) << c.holder << " did not change";
    EngineState::Reset();
    EXPECT_TRUE(c.fresh()) << c.holder;
}

// The clips folder is created but left empty, so after this load the "hit" clip must be missing
// until Reset brings it back.
void LoadAnEmptyAudioFolder() {
    const std::filesystem::path folder = Paths::Data("no-audio");
    std::filesystem::create_directories(folder / "clips");
    AudioLibrary::Load(folder);
}

INSTANTIATE_TEST_SUITE_P(
    EveryHolder, EngineStateReset,
    ::testing::Values(
        HolderCase{"layer names", [] { Layers::SetName(20, "Extra"); },
                   [] { return Layers::NameToLayer("Extra") == -1 && Layers::NameToLayer("Water") == 4; }},
        HolderCase{"sorting layers", [] { SortingLayers::SetNames({"Only"}); },
                   [] { return SortingLayers::Names().size() == 7 && SortingLayers::IndexOf("Orbs") == 2; }},
        HolderCase{"tween defaults",
                   [] {
                       // Both values differ from start-up's: Linear against OutQuad, false against
                       // true.
                       Tween::SetDefaultEase(EEase::Linear);
                       Tween::SetDefaultRealTime(false);
                   },
                   [] { return Tween::DefaultEase() == EEase::OutQuad && Tween::DefaultRealTime(); }},
        HolderCase{"mixer volumes", [] { AudioMixer::Main().SetFloat("MusicVolume", AudioMixer::SilentDb); },
                   [] { return Volume("MusicVolume") > AudioMixer::SilentDb; }},
        HolderCase{"audio clips of another folder", &LoadAnEmptyAudioFolder, [] { return AudioLibrary::Has("hit"); }}),
    [](const ::testing::TestParamInfo<HolderCase>& param) {
        // GoogleTest takes no spaces in a case name, so only letters and digits are kept: "mixer
        // volumes" becomes mixervolumes. Holder names must stay non-empty and distinct after that.
        std::string name;
        for (const char ch : param.param.holder)
            if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
        return name;
    });

}  // namespace
}  // namespace moo
