/*
 * Reads the ad pacing rules and timings from JSON over a struct that starts with its defaults.
 * Unreadable or unparsable text returns that struct untouched. Otherwise each field is read with
 * its current value as the fallback and a permitted range.
 */
#include "services/AdsTuning.h"

#include "platform/core/ContentFields.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/TextFile.h"

namespace moo {

AdsTuning AdsTuning::Load(const std::filesystem::path& file) {
    AdsTuning tuning;
    const std::optional<std::string> text = ReadTextFile(file);
    if (!text) return tuning;
    std::string why;
    const std::optional<nlohmann::json> parsed = ContentFields::ParseObject(*text, why);
    if (!parsed) {
        Log::Error("{}: {}; the built-in defaults are used", file.string(), why);
        return tuning;
    }
    const std::string name = file.filename().string();
    ContentFields f(*parsed, "", [name](const std::string& path, const std::string& reason) {
        Log::Error("{}: {}: {}", name, path, reason);
    });
    // Read and dropped, so that a note in the file is not an unknown field.
    f.String("comment", "");
    for (ContentFields rule : f.Objects("adsOnLevel")) {
        AdsElem elem;
        // A rule with maxLevel 20 and adsRatio 2 gives levels up to 20 an interstitial on every
        // third return.
        elem.maxLevel = rule.Int("maxLevel", elem.maxLevel, -1, 1000000);
        elem.adsRatio = rule.Int("adsRatio", elem.adsRatio, 0, 1000);
        rule.ReportUnknown();
        tuning.adsOnLevel.push_back(elem);
    }
    tuning.loadSeconds = f.Number("loadSeconds", tuning.loadSeconds, 0.f, 60.f);
    tuning.rewardedSeconds = f.Number("rewardedSeconds", tuning.rewardedSeconds, 0.5f, 120.f);
    tuning.interstitialSeconds = f.Number("interstitialSeconds", tuning.interstitialSeconds, 0.f, 60.f);
    tuning.bannerSeconds = f.Number("bannerSeconds", tuning.bannerSeconds, 1.f, 3600.f);
    f.ReportUnknown();
    return tuning;
}

// The file is read on the first call only; later edits need a restart to show.
const AdsTuning& AdsTuning::Shared() {
    static const AdsTuning shared = Load(Paths::Content("services/ads.json"));
    return shared;
}

}  // namespace moo
