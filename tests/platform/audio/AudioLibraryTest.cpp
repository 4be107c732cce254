// Clips synthesised from recipes: lengths, content, faults, and the game's own clips.

#include "platform/audio/AudioLibrary.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <unistd.h>

namespace moo {
namespace {
namespace fs = std::filesystem;

/// A throw-away audio content folder: instruments plus one recipe file per clip.
class RecipeFolder {
public:
    // The process id and test name keep test runs side by side out of each other's files, and
    // anything left by an earlier run is removed first. The name comes from the running test, so a
    // RecipeFolder can only be made inside one. Each folder starts with one working instrument,
    // "tick", which the track recipes refer to.
    RecipeFolder()
        : root(fs::temp_directory_path() / ("moo_audio_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(root);
        fs::create_directories(root / "clips");
        Write(
            "instruments.json",
            R"({"tick": {"wave": "square", "envelope": {"attack": 0.001, "decay": 0.05, "sustain": 0.5, "release": 0.1}}})");
    }
    ~RecipeFolder() { fs::remove_all(root); }
    // The stream is a temporary, so the file is flushed and closed by the end of the statement and
    // is complete before a Load reads it.
    void Write(const std::string& relative, const std::string& text) { std::ofstream(root / relative) << text; }
    void Clip(const std::string& name, const std::string& text) { Write("clips/" + name + ".json", text); }
    const fs::path& Path() const { return root; }

private:
    fs::path root;
};

// Loudness over all samples, with full scale as 1: a full-scale square wave gives 1 and a sine
// about 0.71. It tells real sound from silence or a lone spike, which Peak cannot. An empty clip
// gives 0, which avoids a division by zero.
double Rms(const AudioClip& clip) {
    double sum = 0.0;
    for (std::int16_t s : clip.Samples()) sum += (s / 32767.0) * (s / 32767.0);
    return clip.Samples().empty() ? 0.0 : std::sqrt(sum / static_cast<double>(clip.Samples().size()));
}

TEST(AudioLibrary, RecipesGiveClipsOfTheExpectedLength) {
    RecipeFolder folder;
    // One layer: held 0.5 s, then a 0.1 s release.
    folder.Clip("layer", R"({"layers": [{"wave": "sine", "note": "A4", "length": 0.5,
                                         "envelope": {"release": 0.1}}]})");
    // Four beats at 120 bpm, ringing out for the instrument's 0.1 s release.
    folder.Clip("notes", R"({"tempo": 120, "tracks": [{"instrument": "tick", "notes": "C4 E4 G4 C5"}]})");
    // Two bars at 120 bpm, exactly, however long the notes ring.
    folder.Clip("loop", R"({"loop": true, "tempo": 120, "bars": 2,
                            "tracks": [{"instrument": "tick", "step": 2, "repeat": 4, "notes": "C4"}]})");
    AudioLibrary::Load(folder.Path());

    // At 120 bpm a beat lasts 0.5 s. The four notes take 2.0 s, but the last is let go 0.05 s
    // early and then rings for 0.1 s, giving 2.05 s. The loop is 2 bars * 4 beats * 0.5 s = 4.0 s,
    // with no ringing added, since extra length would break its timing when it repeats.
    const std::pair<const char*, double> expected[] = {{"layer", 0.6}, {"notes", 2.0 - 0.05 + 0.1}, {"loop", 4.0}};
    for (const auto& [name, seconds] : expected) {
        const AudioClipRef clip = AudioLibrary::Get(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->Name(), name);
        EXPECT_NEAR(clip->Length(), seconds, 0.002) << name;
        EXPECT_NEAR(clip->Peak(), 0.8f, 0.01f) << name;  // normalised to the default peak
    }
}

// Noise is the case where a random seed would show. The two loads must give different clip
// objects, or the comparison would only match a clip with itself, and the loudness check rules out
// two equal but silent clips.
TEST(AudioLibrary, SynthesisIsDeterministic) {
    RecipeFolder folder;
    folder.Clip("hiss", R"({"layers": [{"wave": "noise", "frequency": 8000, "length": 0.2}]})");
    AudioLibrary::Load(folder.Path());
    const AudioClipRef first = AudioLibrary::Get("hiss");
    AudioLibrary::Load(folder.Path());
    const AudioClipRef second = AudioLibrary::Get("hiss");
    ASSERT_NE(first, second);
    EXPECT_EQ(first->Samples(), second->Samples());
    EXPECT_GT(Rms(*first), 0.05);
}

/// A 32-second music loop: long enough to be in the making while a test reads it.
const std::string sixteenBarLoop = R"({"loop": true, "tempo": 120, "bars": 16,
    "tracks": [{"instrument": "tick", "step": 1, "repeat": 32, "notes": "C4 E4"}]})";

// Follows a clip through the ways it can be made. Load and Get leave it unmade, reading its length
// makes it on the spot, and MakeRest makes the remaining ones in the background.
TEST(AudioLibrary, AClipIsMadeAfterStartUpOnItsOwnThreadOrWhenFirstPlayed) {
    RecipeFolder folder;
    // The recipe gives no envelope, yet the clip is expected to run 0.05 s past its 0.3 s length,
    // for 0.35 s in all.
    const std::string effect = R"("layers": [{"wave": "sine", "note": "A4", "length": 0.3}])";
    folder.Clip("played", "{" + effect + "}");
    folder.Clip("later", "{" + effect + "}");
    // substr(1) drops the loop's opening brace, so that the "early" field can be put in front of
    // the others in the same object.
    folder.Clip("music", R"({"early": true, )" + sixteenBarLoop.substr(1));
    AudioLibrary::Load(folder.Path());
    const AudioClipRef played = AudioLibrary::Get("played");
    const AudioClipRef later = AudioLibrary::Get("later");
    const AudioClipRef music = AudioLibrary::Get("music");
    for (const AudioClipRef& clip : {played, later, music})
        EXPECT_FALSE(clip->Made()) << clip->Name() << " at start-up";
    // Played before its turn, a clip is made there and then, whole.
    EXPECT_NEAR(played->Length(), 0.3 + 0.05, 0.002);
    EXPECT_TRUE(played->Made());
    // The rest are made on their own, with no read.
    AudioLibrary::MakeRest();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Polls Made() alone, because reading the length or samples would make the clip on this thread
    // and prove nothing about the background one. The time limit only keeps a failure from
    // hanging.
    while (!(later->Made() && music->Made()) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(later->Made());
    EXPECT_TRUE(music->Made());
    // One clip was made by reading it and the other in the background, from the same recipe text.
    EXPECT_EQ(later->Samples(), played->Samples()) << "the same sound whoever makes it";
    // 16 bars * 4 beats * 0.5 s = 32 s.
    EXPECT_NEAR(music->Length(), 32.0, 0.002);
    EXPECT_GT(Rms(*music), 0.05);
}

// Reads the clips straight after MakeRest, with no wait, so a read may come before, during or
// after the making of its clip. In each case it must return the full 32 s.
TEST(AudioLibrary, AClipReadWhileTheRestIsBeingMadeWaitsForItWhole) {
    RecipeFolder folder;
    for (int i = 0; i < 3; ++i) folder.Clip("music" + std::to_string(i), sixteenBarLoop);
    AudioLibrary::Load(folder.Path());
    AudioLibrary::MakeRest();
    // Whichever thread makes each, reading one gives it whole: never cut short or silent.
    for (int i = 0; i < 3; ++i) {
        const AudioClipRef music = AudioLibrary::Get("music" + std::to_string(i));
        EXPECT_NEAR(music->Length(), 32.0, 0.002);
        EXPECT_GT(Rms(*music), 0.05);
    }
}

TEST(AudioLibrary, ALibraryReplacedWhileItsRestIsBeingMadeStopsMakingItFirst) {
    RecipeFolder folder;
    for (int i = 0; i < 4; ++i) folder.Clip("music" + std::to_string(i), sixteenBarLoop);
    AudioLibrary::Load(folder.Path());
    // Taken before the reset, so this reference still holds the clip after the library has let go
    // of it.
    const AudioClipRef kept = AudioLibrary::Get("music3");
    AudioLibrary::MakeRest();
    AudioLibrary::Reset();  // waits for the clip in the making, leaves the others
    EXPECT_NEAR(kept->Length(), 32.0, 0.002) << "a clip still held is made whole when read";
}

// A recipe with one fault, and the words the log message must contain to lead its writer to that
// fault.
struct BadRecipe {
    const char* text;
    const char* field;
};

// Covers unknown names, missing and out-of-range values, a misspelt key, an absent section and
// text that is not JSON. The expected words are a path into the recipe: a sustain of 3 in the
// first layer is reported as "layers[0].envelope.sustain". A loop must state its bars, since its
// length is taken from them.
TEST(AudioLibrary, ABadRecipeIsLoggedWithItsFieldAndGivesSilence) {
    const BadRecipe cases[] = {
        {R"({"layers": [{"wave": "squeak", "note": "A4", "length": 0.1}]})", "layers[0].wave"},
        {R"({"layers": [{"wave": "sine", "note": "H4", "length": 0.1}]})", "layers[0].note"},
        {R"({"layers": [{"wave": "sine", "note": "A4"}]})", "layers[0].length"},
        {R"({"layers": [{"wave": "sine", "note": "A4", "length": 0.1, "atack": 0.1}]})", "layers[0].atack"},
        {R"({"layers": [{"wave": "sine", "note": "A4", "length": 0.1, "envelope": {"sustain": 3}}]})",
         "layers[0].envelope.sustain"},
        {R"({"tracks": [{"instrument": "kazoo", "notes": "C4"}]})", "tracks[0].instrument"},
        {R"({"tracks": [{"instrument": "tick", "notes": "C4 E4:zero"}]})", "tracks[0].notes"},
        {R"({"loop": true, "tracks": [{"instrument": "tick", "notes": "C4"}]})", "bars"},
        {R"({"tempo": 120})", "layers"},
        {R"({"layers": [{"wave": "sine", "note": "A4", "length": -1}]})", "layers[0].length"},
        {R"({"layers": [)", "not valid JSON"},
    };
    for (const BadRecipe& c : cases) {
        RecipeFolder folder;
        folder.Clip("broken", c.text);
        folder.Clip("fine", R"({"layers": [{"wave": "sine", "note": "A4", "length": 0.1}]})");
        // The warning count runs on across tests and cases, so only the difference from here is
        // meaningful.
        const int warnings = Log::WarningCount();
        AudioLibrary::Load(folder.Path());
        // Exactly one warning, and already at Load: recipes are checked when they are read, not
        // when their clips are first played.
        EXPECT_EQ(Log::WarningCount(), warnings + 1) << c.text;
        EXPECT_NE(Log::LastMessage().find("broken.json"), std::string::npos) << Log::LastMessage();
        EXPECT_NE(Log::LastMessage().find(c.field), std::string::npos) << Log::LastMessage();

        const AudioClipRef broken = AudioLibrary::Get("broken");
        EXPECT_EQ(Log::WarningCount(), warnings + 1) << "the stand-in is not reported again";
        ASSERT_TRUE(broken);
        EXPECT_GT(broken->Length(), 0.0);
        EXPECT_LT(broken->Length(), 0.5);
        EXPECT_EQ(broken->Peak(), 0.f);
        EXPECT_GT(AudioLibrary::Get("fine")->Peak(), 0.5f) << "one bad file spoils no other";
    }
}

// One fault gives two warnings: the instrument is rejected for its duty of 2, and then the clip
// that names it finds no such instrument. The clip's warning comes last, so instruments are read
// before clips. "tone" uses no instrument and still sounds.
TEST(AudioLibrary, ABadInstrumentIsReportedAndItsClipsAreSilent) {
    RecipeFolder folder;
    folder.Write("instruments.json", R"({"tick": {"wave": "square", "duty": 2}})");
    folder.Clip("ticks", R"({"tracks": [{"instrument": "tick", "notes": "C4 E4"}]})");
    folder.Clip("tone", R"({"layers": [{"wave": "sine", "note": "A4", "length": 0.1}]})");
    const int warnings = Log::WarningCount();
    AudioLibrary::Load(folder.Path());
    EXPECT_EQ(Log::WarningCount(), warnings + 2);
    EXPECT_EQ(AudioLibrary::Get("ticks")->Peak(), 0.f);
    EXPECT_GT(AudioLibrary::Get("tone")->Peak(), 0.5f);
    EXPECT_NE(Log::LastMessage().find("tracks[0].instrument"), std::string::npos) << Log::LastMessage();
}

// A folder has the right name but cannot be read as a file. Each of the two gives its own warning,
// and the clip that needs neither is still made.
TEST(AudioLibrary, AFolderInPlaceOfARecipeOrOfTheInstrumentsIsReportedAndSilent) {
    RecipeFolder folder;
    fs::create_directory(folder.Path() / "clips" / "hollow.json");
    folder.Clip("tone", R"({"layers": [{"wave": "sine", "note": "A4", "length": 0.1}]})");
    // RecipeFolder has already written this name as a file, which must go before a folder can take
    // its place.
    fs::remove(folder.Path() / "instruments.json");
    fs::create_directory(folder.Path() / "instruments.json");
    const int warnings = Log::WarningCount();
    AudioLibrary::Load(folder.Path());
    EXPECT_EQ(Log::WarningCount(), warnings + 2);
    EXPECT_NE(Log::LastMessage().find("hollow.json"), std::string::npos) << Log::LastMessage();
    EXPECT_EQ(AudioLibrary::Get("hollow")->Peak(), 0.f);
    EXPECT_GT(AudioLibrary::Get("tone")->Peak(), 0.5f);
}

// The first request for an unknown name logs a warning and gives a silent clip, never null. The
// library keeps that clip, so later requests return the same one without filling the log. Has
// still answers false, so it is the way to ask whether a clip really exists.
TEST(AudioLibrary, AnUnknownNameIsReportedOnceAndIsSilent) {
    RecipeFolder folder;
    AudioLibrary::Load(folder.Path());
    const int warnings = Log::WarningCount();
    const AudioClipRef clip = AudioLibrary::Get("nothing_here");
    EXPECT_EQ(Log::WarningCount(), warnings + 1);
    EXPECT_NE(Log::LastMessage().find("nothing_here"), std::string::npos);
    EXPECT_EQ(clip->Peak(), 0.f);
    EXPECT_EQ(AudioLibrary::Get("nothing_here"), clip);
    EXPECT_EQ(Log::WarningCount(), warnings + 1);
    EXPECT_FALSE(AudioLibrary::Has("nothing_here"));
}

// Shared by the two tests below: one counts these with the effects, the other checks their length,
// loudness and seam.
const char* const musicLoops[] = {"music_menu", "music_gameplay", "music_gameplay_bright", "music_gameplay_dark",
                                  "music_boss"};

TEST(AudioLibrary, TheGameClipsAreAllThereAndAudible) {
    AudioLibrary::Load(Paths::Content("audio"));
    const char* effects[] = {"shot",         "hit",    "pop1",       "pop2",   "pop3",    "bounce", "boss_hit",
                             "boss_explode", "loss",   "start",      "win",    "coin",    "gem",    "bonus_pickup",
                             "powerup_end",  "button", "chest_open", "revive", "upgrade", "moo",    "companion_lost"};
    const int warnings = Log::WarningCount();
    for (const char* name : effects) {
        // Asked before Get, because Get answers an unknown name with a silent clip and the failure
        // would then look like a quiet sound.
        ASSERT_TRUE(AudioLibrary::Has(name)) << name;
        const AudioClipRef clip = AudioLibrary::Get(name);
        EXPECT_GT(clip->Length(), 0.01) << name;
        EXPECT_LT(clip->Length(), 4.0) << name;
        EXPECT_GT(clip->Peak(), 0.2f) << name;
        EXPECT_GT(Rms(*clip), 0.01) << name;
    }
    EXPECT_EQ(Log::WarningCount(), warnings);
    // The 21 effects and 5 loops must account for every clip in the folder, so a new recipe has to
    // be added to one of the two lists.
    EXPECT_EQ(AudioLibrary::Names().size(), std::size(effects) + std::size(musicLoops))
        << "the effects and the music loops";
    // Sounds heard many times a second stay short.
    EXPECT_LT(AudioLibrary::Get("shot")->Length(), 0.15);
    EXPECT_LT(AudioLibrary::Get("hit")->Length(), 0.1);

    // The three pops differ (in pitch), so a burst of deaths does not sound like one sample.
    EXPECT_NE(AudioLibrary::Get("pop1")->Samples(), AudioLibrary::Get("pop2")->Samples());
    EXPECT_NE(AudioLibrary::Get("pop2")->Samples(), AudioLibrary::Get("pop3")->Samples());
}

// A loop's last frame is followed by its first, and a jump there is heard as a click. The largest
// step within the clip serves as the limit, so each loop is judged by its own waveform and not by
// a fixed number.
TEST(AudioLibrary, TheMusicLoopsJoinWithoutAClick) {
    AudioLibrary::Load(Paths::Content("audio"));
    for (const char* name : musicLoops) {
        ASSERT_TRUE(AudioLibrary::Has(name)) << name;
        const AudioClipRef clip = AudioLibrary::Get(name);
        EXPECT_GT(clip->Length(), 10.0) << name;
        EXPECT_LT(clip->Length(), 40.0) << name;
        EXPECT_GT(Rms(*clip), 0.05) << name;

        // Across the seam the wave moves no more than it does between neighbours anywhere else.
        const auto& s = clip->Samples();
        int largestStep = 0;
        // Samples of the channels alternate, so the previous value of the same channel lies
        // ChannelCount places back. Starting at ChannelCount keeps that index from going below
        // zero, and the subtraction is done in int, so two far-apart 16-bit samples cannot
        // overflow it.
        for (std::size_t i = AudioClip::ChannelCount; i < s.size(); ++i)
            largestStep = std::max(largestStep, std::abs(s[i] - s[i - AudioClip::ChannelCount]));
        // Compares the first sample with the same channel's sample in the last frame, which starts
        // ChannelCount places before the end.
        const int seam = std::abs(s.front() - s[s.size() - AudioClip::ChannelCount]);
        EXPECT_LE(seam, largestStep) << name;
    }
}

}  // namespace
}  // namespace moo
