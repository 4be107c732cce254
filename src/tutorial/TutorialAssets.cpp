/*
 * Turns a folder of JSON files into tutorial steps. LoadFolder hands each file to Read, which
 * parses it, lets Make create the object of the right class and then fills in the fields all steps
 * share. Problems are logged, and loading carries on with what remains. At the end the loaded
 * steps are checked against the list of tutorial kinds.
 */
#include "tutorial/TutorialAssets.h"

#include "platform/core/ContentFields.h"
#include "platform/core/Log.h"
#include "platform/core/TextFile.h"
#include "tutorial/BonusTutorialComponent.h"
#include "tutorial/EndlessTutorialComponent.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

namespace moo {
namespace {

using json = nlohmann::json;

// PhaseFromName knows only the phases listed here, so a new one must be added before a step can
// name it.
constexpr EGameState Phases[] = {EGameState::MainMenu, EGameState::Loading,  EGameState::Gameplay,
                                 EGameState::Pause,    EGameState::Tutorial, EGameState::Bootstrap,
                                 EGameState::EndGame,  EGameState::GameLost};

std::optional<EGameState> PhaseFromName(const std::string& name) {
    for (EGameState phase : Phases)
        if (name == ToString(phase)) return phase;
    return std::nullopt;
}

// The match is exact, case included. Null has no name here, so an asset cannot ask for it.
std::optional<BonusManager::EBonusType> BonusFromName(const std::string& name) {
    using B = BonusManager::EBonusType;
    for (auto [type, text] : {std::pair{B::CoinPack, "CoinPack"}, std::pair{B::Piercing, "Piercing"},
                              std::pair{B::Invincibility, "Invincibility"}, std::pair{B::Companion, "Companion"}})
        if (name == text) return type;
    return std::nullopt;
}

// The kind is read before anything else because it decides which class is created. An unknown
// bonusType still yields a step, with its bonus left at Null.
std::shared_ptr<TutorialComponent> Make(const std::string& assetName, ContentFields& f) {
    const std::string kind = f.String("kind", "phase");
    if (kind == "bonus") {
        auto step = std::make_shared<BonusTutorialComponent>(assetName);
        const std::string bonus = f.String("bonusType", "");
        if (auto type = BonusFromName(bonus))
            step->bonusType = *type;
        else
            f.Report("bonusType \"" + bonus + "\" is not CoinPack, Piercing, Invincibility or Companion");
        return step;
    }
    if (kind == "endless") return std::make_shared<EndlessTutorialComponent>(assetName);
    if (kind != "phase") f.Report("kind \"" + kind + "\" is not phase, bonus or endless; read as phase");
    return std::make_shared<TutorialComponent>(assetName);
}

std::shared_ptr<TutorialComponent> Read(const std::filesystem::path& file) {
    const std::optional<std::string> text = ReadTextFile(file);
    // This reason stands when the file gives no text; otherwise ParseObject is handed the string
    // for its own.
    std::string unreadable = "cannot be read";
    const std::optional<json> parsed = text ? ContentFields::ParseObject(*text, unreadable) : std::nullopt;
    if (!parsed) {
        Log::Error("tutorial step {}: {}; the step is left out", file.string(), unreadable);
        return nullptr;
    }
    const json& value = *parsed;
    // The handler keeps its own copy of the file path, so each complaint about a field names the
    // asset it came from.
    ContentFields f(value, "", [file](const std::string& path, const std::string& why) {
        Log::Error("tutorial step {}: {}: {}", file.string(), path, why);
    });
    // The value is dropped; the field is asked for so that a note in an asset counts as known when
    // ReportUnknown runs.
    f.String("comment", "");
    // The file name without its extension becomes the step's name and so part of its save key:
    // Stage.json is stored as "Tutorial_Stage". Renaming a file makes a completed step come up
    // again.
    std::shared_ptr<TutorialComponent> step = Make(file.stem().string(), f);
    const std::string type = f.String("tutorialType", "Money");
    if (auto t = TutorialTypeFromName(type))
        step->tutorialType = *t;
    else
        f.Report("tutorialType \"" + type + "\" is no tutorial kind");
    const std::string phase = f.String("spawnType", "MainMenu");
    if (auto p = PhaseFromName(phase))
        step->spawnType = *p;
    else
        f.Report("spawnType \"" + phase + "\" is no game phase");
    step->level = f.Int("level", step->level, 0, 100000);
    step->spawnDelaySeconds = f.Number("spawnDelaySeconds", step->spawnDelaySeconds, 0.f, 60.f);
    // Must come after the last field is read, or fields still to be read would count as unknown.
    f.ReportUnknown();
    return step;
}

}  // namespace

std::vector<std::shared_ptr<TutorialComponent>> TutorialAssets::LoadFolder(const std::filesystem::path& folder) {
    std::error_code error;
    const auto files = JsonFilesIn(folder, error);
    if (error) Log::Error("tutorial steps: cannot read {}: {}; no tutorial shows", folder.string(), error.message());
    std::vector<std::shared_ptr<TutorialComponent>> steps;
    for (const auto& file : files)
        if (auto step = Read(file)) steps.push_back(std::move(step));
    // Every kind of explanation has its step; one gone from the folder is said, not silently skipped.
    for (auto kind = static_cast<std::int32_t>(ETutorialType::Money);
         kind <= static_cast<std::int32_t>(ETutorialType::CowAbilities); ++kind) {
        const auto type = static_cast<ETutorialType>(kind);
        const bool present =
            std::any_of(steps.begin(), steps.end(), [type](const auto& s) { return s->tutorialType == type; });
        if (!present)
            Log::Warning("tutorial steps: {} holds no step of the kind {}; that explanation never shows",
                         folder.string(), TutorialTypeName(type));
    }
    return steps;
}

}  // namespace moo
