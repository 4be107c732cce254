/*
 * Turns each JSON file of a folder into a shared TrophyComponent. LoadFolder lists the files and
 * passes them one by one to Read, which parses the text, fills the fields and checks the
 * thresholds. Read answers null for a file it refuses, and LoadFolder keeps only the others, so
 * one bad file does not cost the rest.
 */
#include "ui/TrophyAssets.h"

#include "platform/core/ContentFields.h"
#include "platform/core/Log.h"
#include "platform/core/TextFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

namespace moo {
namespace {

using json = nlohmann::json;

// An unknown name is reported through f, whose handler in Read marks the trophy bad, so the
// EmptyID returned here never reaches a loaded trophy.
WordIDs Word(ContentFields& f, const char* key) {
    const std::string name = f.String(key, "");
    if (auto word = WordIDFromName(name)) return *word;
    f.Report(std::string(key) + " \"" + name + "\" is no text identifier");
    return WordIDs::EmptyID;
}

std::shared_ptr<TrophyComponent> Read(const std::filesystem::path& file) {
    const std::optional<std::string> text = ReadTextFile(file);
    std::string unreadable = "cannot be read";
    const std::optional<json> parsed = text ? ContentFields::ParseObject(*text, unreadable) : std::nullopt;
    if (!parsed) {
        Log::Error("trophy {}: {}; the trophy is left out", file.string(), unreadable);
        return nullptr;
    }
    const json& value = *parsed;
    bool bad = false;
    // The handler only notes the failure and reading goes on, so one load can log several bad
    // fields of a file. It holds bad by reference and must not outlive this call.
    ContentFields f(value, "", [file, &bad](const std::string& path, const std::string& why) {
        Log::Error("trophy {}: {}: {}", file.string(), path, why);
        bad = true;
    });
    auto trophy = std::make_shared<TrophyComponent>();
    trophy->name = file.stem().string();
    f.String("comment", "");
    const std::string type = f.String("unlockType", "");
    if (auto t = UnlockTypeFromName(type))
        trophy->UnlockType = *t;
    else
        f.Report("unlockType \"" + type + "\" is no goal kind");
    trophy->Title = Word(f, "title");
    trophy->UnlockDescription = Word(f, "unlockDescription");
    if (const json* list = f.Find("unlockValues"); list && list->is_array())
        for (const json& threshold : *list)
            if (threshold.is_number_integer()) trophy->UnlockValues.push_back(threshold.get<int>());
    const auto& steps = trophy->UnlockValues;
    // Looks for a neighbour pair whose left value is greater or equal, so repeats fail too: 5, 25,
    // 25 is refused. The size test below comes first, which keeps front() off an empty list, and
    // in an ascending list a first value above 0 puts all of them above 0.
    const bool ascending = std::adjacent_find(steps.begin(), steps.end(), std::greater_equal<>()) == steps.end();
    if (steps.size() < 2 || !ascending || steps.front() <= 0) {
        Log::Error("trophy {}: unlockValues: not two or more ascending thresholds above 0; the trophy is left out",
                   file.string());
        return nullptr;
    }
    f.ReportUnknown();
    return bad ? nullptr : trophy;
}

}  // namespace

std::vector<std::shared_ptr<TrophyComponent>> TrophyAssets::LoadFolder(const std::filesystem::path& folder) {
    std::error_code error;
    const auto files = JsonFilesIn(folder, error);
    if (error) Log::Error("trophies: cannot read {}: {}; the trophy panel is empty", folder.string(), error.message());
    std::vector<std::shared_ptr<TrophyComponent>> trophies;
    for (const auto& file : files)
        if (auto trophy = Read(file)) trophies.push_back(std::move(trophy));
    return trophies;
}

}  // namespace moo
